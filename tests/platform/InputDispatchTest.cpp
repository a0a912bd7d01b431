/*
 * Plays scripted presses into a small world and checks who receives them: the topmost collider, a
 * UI element or a screen overlay. Gestures are queued on the scene's hands, and each Step pumps
 * them and advances the world by one frame, so a test controls exactly which frame it looks at.
 * Results are read in two ways, from the shared call list that the objects' PointerLogs append to,
 * and from the dispatch's press state. Positions are turned into pixels through the scene's
 * camera, at 128 pixels per world unit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/ui/UiButton.h"

using namespace rb;
using rb::test::InputScene;

namespace {

using Calls = std::vector<std::string>;

TEST(InputDispatchTest, APressGoesToTheTopmostCollider) {
    struct Case {
        const char* name;
        std::function<void(GameObject& a, GameObject& b)> arrange;  // b is created after a
        const char* expected;
    };
    // The rows below hold this lambda by reference, so it has to be declared before them and
    // outlive them.
    auto sprite = [](GameObject& o) { return o.GetComponent<SpriteRenderer>(); };
    const std::vector<Case> cases = {
        {"later in the hierarchy wins a tie", [](GameObject&, GameObject&) {}, "B"},
        {"higher sorting layer", [&](GameObject& a, GameObject&) { sprite(a)->sortingLayer = "DragLayer"; }, "A"},
        {"sorting layer beats order",
         [&](GameObject& a, GameObject& b) {
             sprite(a)->sortingLayer = "UILayer";
             sprite(b)->sortingOrder = 50;
         },
         "A"},
        {"higher order in the layer", [&](GameObject& a, GameObject&) { sprite(a)->sortingOrder = 2; }, "A"},
        {"nearer the camera", [](GameObject& a, GameObject&) { a.SetLocalPosition({0, 0, -1}); }, "A"},
        {"order beats distance",
         [&](GameObject& a, GameObject& b) {
             // The camera stands at z -10, so z -5 brings B nearer than A at 0; A's higher order
             // must still win.
             b.SetLocalPosition({0, 0, -5});
             sprite(a)->sortingOrder = 1;
         },
         "A"},
        {"a collider without a sprite sorts as Default, order 0",
         [](GameObject& a, GameObject& b) {
             // With its sprite gone A has no sorting values of its own. B is moved to Background,
             // below Default, so A wins although B comes later in the hierarchy.
             a.GetWorld()->Destroy(a.GetComponent<SpriteRenderer>());
             b.GetComponent<SpriteRenderer>()->sortingLayer = "Background";
         },
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row keeps sorting changes and recorded calls from reaching the next
        // one.
        InputScene scene;
        GameObject* a = scene.AddThing("A", {0, 0, 0});
        // The boxes are 1 unit wide, so A spans -0.5 to 0.5 and B -0.2 to 0.8. A tap on A's centre
        // is inside both, and only the sorting decides.
        GameObject* b = scene.AddThing("B", {0.3f, 0, 0});
        c.arrange(*a, *b);
        scene.Step();
        scene.hands.Tap(scene.ScreenOf(*a));
        scene.Play();
        // Comparing the whole list also proves that the losing object got no call.
        EXPECT_EQ(scene.calls, (Calls{std::string(c.expected) + ".down", std::string(c.expected) + ".up"}));
    }
}

TEST(InputDispatchTest, DragEveryHeldFrameAndTheReleaseGoesToThePressedObject) {
    InputScene scene;
    GameObject* a = scene.AddThing("A", {-1, 0, 0});
    GameObject* b = scene.AddThing("B", {1, 0, 0});
    scene.Step();
    scene.hands.Press(scene.ScreenOf(*a));
    // The move takes three frames, which give three drags; the fourth comes from the frame where
    // the pointer rests on B.
    scene.hands.MoveTo(scene.ScreenOf(*b), 3 * InputPlayback::kFrameSeconds);
    scene.Step();
    EXPECT_EQ(scene.dispatch.Pressed(), a);
    scene.Step();
    scene.Step();
    scene.Step();
    scene.Step();  // held still
    scene.hands.Release();
    scene.Step();  // released over B
    EXPECT_EQ(scene.calls, (Calls{"A.down", "A.drag", "A.drag", "A.drag", "A.drag", "A.up"}));
    EXPECT_EQ(scene.dispatch.Pressed(), nullptr);

    // Nothing under the pointer: no calls at all; a press that dies while held ends quietly.
    scene.calls.clear();
    scene.hands.Tap({5, 5});
    scene.Play();
    scene.hands.Press(scene.ScreenOf(*b));
    scene.Step();
    // B still gets the drag of the step that follows Destroy, which is the one in the expected
    // list, but no up after the release.
    scene.world.Destroy(b);
    scene.Step();
    scene.hands.Release();
    scene.Play();
    EXPECT_EQ(scene.calls, (Calls{"B.down", "B.drag"}));
}

TEST(InputDispatchTest, AUiButtonOverAColliderTakesThePress) {
    InputScene scene;
    GameObject* thing = scene.AddThing("Thing", {0, 0, 0});
    GameObject* cover = scene.AddUi("Cover", {0, 0}, {200, 200});
    int clicks = 0;
    // The button sits on the object that already has the cover's image; that image is what lets
    // the press be caught, as the second half shows.
    cover->AddComponent<UiButton>()->AddListener("Test.Click", [&] { ++clicks; });
    scene.Step();

    scene.hands.Tap(scene.ScreenOf(*thing));
    scene.Play();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(scene.calls.empty());

    // Without raycastTarget the cover lets the press through to the world.
    cover->GetComponent<UiImage>()->raycastTarget = false;
    scene.hands.Tap(scene.ScreenOf(*thing));
    scene.Play();
    // The count stays at 1: an image that lets presses through also keeps its button from
    // clicking.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene.calls, (Calls{"Thing.down", "Thing.up"}));
}

TEST(InputDispatchTest, APressTheUiTakesIsCapturedFromDownToUp) {
    // What code polling the pointer sees, frame by frame: "d" down, "h" held,
    // "u" up, upper case while the press is captured.
    InputScene scene;
    GameObject* thing = scene.AddThing("Thing", {0, 0, 0});
    // Two units are 256 pixels right of the centre, clear of the cover.
    GameObject* free = scene.AddThing("Free", {2, 0, 0});
    scene.AddUi("Cover", {0, 0}, {200, 200});
    scene.Step();
    auto trace = [&](glm::vec2 at) {
        std::string seen;
        scene.hands.Press(at);
        // The pointer ends 300 pixels from where it was pressed, so the capture must depend on
        // where the press began, not on where the pointer is now.
        scene.hands.MoveTo(at + glm::vec2(300, 0), 2 * InputPlayback::kFrameSeconds);
        scene.hands.Release();
        while (!scene.hands.Idle()) {
            scene.Step();
            // Down is tested first because a down frame can count as held too. Frames without a
            // pointer phase give 0 and add no letter.
            char c = Input::PointerDown() ? 'd' : Input::PointerUp() ? 'u' : Input::PointerHeld() ? 'h' : 0;
            // Subtracting 32 makes an ASCII letter upper case: 'd' is 100, 'D' is 68.
            if (c) seen += char(scene.dispatch.PressTaken() ? c - 32 : c);
        }
        // The capture lasts through the up frame, so it takes one more step to see it end.
        scene.Step();
        EXPECT_FALSE(scene.dispatch.PressTaken());
        return seen;
    };
    const std::string covered = trace(scene.ScreenOf(*thing));
    EXPECT_EQ(covered.front(), 'D');
    EXPECT_EQ(covered.back(), 'U');
    EXPECT_EQ(covered.find_first_of("dhu"), std::string::npos) << covered;
    const std::string open = trace(scene.ScreenOf(*free));
    EXPECT_EQ(open.front(), 'd');
    EXPECT_EQ(open.find_first_of("DHU"), std::string::npos) << open;
}

// The frame's press record, frame by frame: the phases, the points, the hit
// (kept through the up frame, gone the frame after) and who took the press.
TEST(InputDispatchTest, ThePressRecordDescribesTheFramesPress) {
    InputScene scene;
    GameObject* over = scene.AddThing("Over", {0.2f, 0, 0});
    GameObject* under = scene.AddThing("Under", {0, 0, 0});   // later in the hierarchy ...
    over->GetComponent<SpriteRenderer>()->sortingOrder = 3;  // ... but drawn below
    scene.Step();
    // The record is one object that the dispatch updates in place, so this reference shows the
    // current frame after each Step and is fetched only once.
    const PressRecord& press = PointerDispatch::Press();
    EXPECT_EQ(&press, &scene.dispatch.Record());
    EXPECT_FALSE(press.down || press.held || press.up || press.taken);
    EXPECT_EQ(press.Hit(), nullptr);

    const glm::vec2 at = scene.ScreenOf(*under) + glm::vec2(10, 0);  // inside both boxes
    scene.hands.Press(at);
    scene.Step();
    EXPECT_TRUE(press.down && press.held && !press.up && !press.taken);
    EXPECT_EQ(press.screen, at);
    // Only x and y are compared with the camera's result; the record puts the point on the plane z
    // = 0.
    const glm::vec3 world = scene.camera->ScreenToWorld(at);
    EXPECT_NEAR(press.world.x, world.x, 1e-5);
    EXPECT_NEAR(press.world.y, world.y, 1e-5);
    EXPECT_EQ(press.world.z, 0);
    EXPECT_EQ(press.Hit(), over);
    EXPECT_TRUE(press.DownOn(*over));
    EXPECT_FALSE(press.DownOn(*under));
    EXPECT_EQ(scene.calls, (Calls{"Over.down"}));  // the record and the pointer calls agree

    // 64 pixels are half a unit, so the pointer goes from about x 0.08 to 0.58: past Under's edge
    // at 0.5, still within Over, which ends at 0.7.
    scene.hands.MoveTo(at + glm::vec2(64, 0), InputPlayback::kFrameSeconds);
    scene.Step();
    EXPECT_TRUE(!press.down && press.held && !press.up);
    EXPECT_NEAR(press.screen.x, at.x + 64, 1e-3);
    EXPECT_NEAR(press.delta.x, 64, 1e-3);
    EXPECT_FALSE(press.DownOn(*over));  // only the down frame is a tap
    EXPECT_EQ(press.Hit(), over);       // ... but the press still belongs to it

    scene.hands.Release();
    scene.Step();
    EXPECT_TRUE(!press.down && !press.held && press.up);
    EXPECT_EQ(press.Hit(), over);
    scene.Step();
    EXPECT_FALSE(press.down || press.held || press.up);
    EXPECT_EQ(press.Hit(), nullptr);

    // Over nothing: a world press without a hit.
    scene.hands.Press({5, 5});
    scene.Step();
    // DownOnWorld says that nothing on screen took the press, not that it hit an object.
    EXPECT_TRUE(press.DownOnWorld());
    EXPECT_EQ(press.Hit(), nullptr);
    scene.hands.Release();
    scene.Play();
    // Play stops once the hands are idle; the extra step clears the up frame before the next
    // press.
    scene.Step();

    // A hit destroyed while held reads as none, never as a dangling object.
    scene.hands.Press(at);
    scene.Step();
    // Under still lies beneath the pointer, but a press in progress is not handed on to it: the
    // hit becomes null.
    scene.world.Destroy(over);
    scene.Step();
    EXPECT_EQ(press.Hit(), nullptr);
    scene.hands.Release();
    scene.Play();
}

TEST(InputDispatchTest, ThePressRecordSaysWhenTheUiOrAnOverlayTookThePress) {
    // Claims presses in the 50 by 50 pixel corner at the screen's origin and draws nothing.
    struct Corner : ScreenOverlay {
        void Draw(DrawContext&, glm::ivec2) override {}
        bool TakesPress(glm::vec2 p) override { return p.x < 50 && p.y < 50; }
    };
    InputScene scene;
    GameObject* thing = scene.AddThing("Thing", {0, 0, 0});
    GameObject* cover = scene.AddUi("Cover", {0, 0}, {40, 40});
    // Placed under the overlay's corner, so a press that leaked through would show up as
    // "Low.down" in the call list.
    scene.AddThing("Low", glm::vec3(scene.camera->ScreenToWorld(glm::vec2(20, 20))));
    Corner corner;
    ScreenOverlay::Add(&corner);
    scene.Step();
    const PressRecord& press = PointerDispatch::Press();
    struct Case {
        const char* name;
        glm::vec2 at;
        bool taken;
        GameObject* hit;
    };
    // The last row is 50 pixels off the centre: beyond the cover, which reaches 20 canvas units,
    // yet inside Thing's box, which reaches 64 pixels.
    const std::vector<Case> cases = {
        {"the UI", Canvas::ScreenRectOf(*cover).Center(), true, nullptr},
        {"an overlay, over a collider", {20, 20}, true, nullptr},
        {"the world", scene.ScreenOf(*thing) + glm::vec2(0, 50), false, thing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.hands.Press(c.at);
        scene.Step();
        EXPECT_TRUE(press.down);
        EXPECT_EQ(press.taken, c.taken);
        EXPECT_EQ(press.DownOnWorld(), !c.taken);
        EXPECT_EQ(press.Hit(), c.hit);
        scene.hands.Release();
        scene.Step();
        EXPECT_TRUE(press.up);
        EXPECT_EQ(press.taken, c.taken);  // taken through the up frame
        // Without this step the next row would start on the up frame of this one, with its taken
        // flag still set.
        scene.Step();
        EXPECT_FALSE(press.taken);
    }
    // The overlay was registered by pointer to a local, so it must be removed before the test
    // returns. The loop uses EXPECT, which does not leave the function, so this line is reached
    // even after a failed check.
    ScreenOverlay::Remove(&corner);
    // Of the three presses only the one on the world reaches an object.
    EXPECT_EQ(scene.calls, (Calls{"Thing.down", "Thing.up"}));
}

} // namespace
