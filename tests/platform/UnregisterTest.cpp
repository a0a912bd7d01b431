// Leaving a system is constant time (the drawable list takes its last entry
// into the hole): what stays is drawn, in the same order, whatever left.
#include "platform/render/SpriteRenderer.h"
#include "RenderTestScene.h"

using namespace rb;

TEST(UnregisterTest, DrawablesThatLeaveInAnyOrderLeaveTheRestDrawnInTheirOrder) {
    test::RenderScene scene(64, 64);
    scene.AddCamera();
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 6; ++i) {
        GameObject* o = scene.world.CreateObject("Piece" + std::to_string(i));
        o->AddComponent<SpriteRenderer>()->sprite = Sprite("shape:rect");
        o->SetLocalPosition({0, 0, 0});  // all in one place: the object order decides
        pieces.push_back(o);
    }
    // The last drawn covers the others: each piece gets its own colour.
    for (int i = 0; i < 6; ++i) pieces[size_t(i)]->GetComponent<SpriteRenderer>()->color = {i / 5.0f, 1, 0, 1};
    auto centre = [&] { return int(scene.Frame().At(32, 32)[0]); };
    EXPECT_EQ(centre(), 255) << "the last piece is on top";
    EXPECT_EQ(scene.renderer->LastFrame().worldDrawn, 6);

    const struct {
        int piece;
        bool active;
        int drawn;
        int top;  // red of the top piece
    } steps[] = {
        {1, false, 5, 255}, {5, false, 4, 204}, {0, false, 3, 204}, {5, true, 4, 255}, {4, false, 3, 255},
        {5, false, 2, 153}, {1, true, 3, 153}, {3, false, 2, 102}, {2, false, 1, 51},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("piece " + std::to_string(s.piece) + (s.active ? " back" : " away"));
        pieces[size_t(s.piece)]->SetActive(s.active);
        EXPECT_NEAR(centre(), s.top, 1);
        EXPECT_EQ(scene.renderer->LastFrame().worldDrawn, s.drawn);
    }
}

TEST(UnregisterTest, DestroyingManySiblingsAtOnceKeepsTheOthersInOrder) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    for (int i = 0; i < 10; ++i) world.CreateObject("C" + std::to_string(i), parent);
    for (int i = 0; i < 4; ++i) world.CreateObject("R" + std::to_string(i));
    for (int i : {1, 4, 5, 8}) world.Destroy(parent->Child(size_t(i)));
    world.Destroy(world.Roots()[2]);
    world.Destroy(parent->Child(9));
    world.Destroy(parent->Child(9));  // twice: once
    world.Step(1.0 / 60.0);
    std::string names;
    for (GameObject* c : parent->Children()) names += c->Name() + " ";
    EXPECT_EQ(names, "C0 C2 C3 C6 C7 ");
    std::string roots;
    for (GameObject* r : world.Roots()) roots += r->Name() + " ";
    EXPECT_EQ(roots, "Parent R0 R2 R3 ");
    EXPECT_EQ(world.ObjectCount(), 9u);
}
