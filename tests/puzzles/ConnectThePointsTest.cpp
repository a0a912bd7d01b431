// The connect-the-points puzzle on the house figure, drawn through the
// scripted finger: every edge once, an edge twice, a dead end, a stroke that
// wanders off and comes back, a lifted finger, the last edge; then stage mode
// with two figures, and the hint reveal.
#include <gtest/gtest.h>

#include <map>

#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzles/Controller.h"
#include "puzzles/EndPoint.h"
#include "puzzles/PointProperty.h"
#include "support/LevelWorld.h"

namespace {

struct Figure {
    Controller* controller = nullptr;
    std::map<std::string, rb::GameObject*> points;
    rb::GameObject* flash = nullptr;
    rb::GameObject* red = nullptr;
    rb::GameObject* finalItem = nullptr;
    rb::GameObject* hints = nullptr;
};

struct PointsWorld : LevelWorld {
    using Edge = std::pair<const char*, const char*>;

    PointsWorld() {  // the segment template is cloned through the registry
        auto& registry = rb::ComponentRegistry::Current();
        if (!registry.Find("LineRenderer")) rb::RegisterRenderComponents(registry);
    }

    rb::GameObject* Hidden(const std::string& name, rb::GameObject* parent) {
        auto* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    // A figure under `root`: its points, edges (stored at both ends), marker,
    // line, segment template, flashes, three hint marks and final item.
    Figure Build(rb::GameObject* root, const std::vector<std::pair<std::string, glm::vec2>>& at,
                 const std::vector<Edge>& edges) {
        Figure f;
        const int layer = world.LayerFromName("Points");
        for (const auto& [name, p] : at) {
            auto* o = world.CreateObject(name, root);
            o->SetTag("point");
            o->SetLayer(layer);
            o->SetPosition({p, 0});
            o->SetLocalScale(glm::vec3(Controller::kPointScale));
            o->AddComponent<rb::SpriteRenderer>()->sprite = rb::Sprite("shape:circle");
            o->AddComponent<rb::CircleCollider2D>()->SetRadius(3.5f);  // 0.3 units
            o->AddComponent<PointProperty>();
            world.CreateObject("Glow", o)->AddComponent<rb::ParticleSystem>()->playOnAwake = false;
            world.CreateObject("Chime", o)->AddComponent<rb::ParticleSystem>()->playOnAwake = false;
            f.points[name] = o;
        }
        for (const auto& [a, b] : edges) {
            f.points[a]->GetComponent<PointProperty>()->pointbrain.push_back({false, f.points[b]});
            f.points[b]->GetComponent<PointProperty>()->pointbrain.push_back({false, f.points[a]});
        }
        auto* marker = world.CreateObject("Marker", root);
        marker->SetPosition({0, -5, 0});
        marker->AddComponent<rb::SpriteRenderer>()->sprite = rb::Sprite("shape:circle");
        auto* trigger = marker->AddComponent<rb::CircleCollider2D>();
        trigger->SetRadius(0.1f);
        trigger->SetTrigger(true);
        marker->AddComponent<rb::Rigidbody2D>()->bodyType = rb::BodyType2D::Kinematic;
        marker->AddComponent<EndPoint>();
        world.CreateObject("Sparks", marker)->AddComponent<rb::ParticleSystem>()->playOnAwake = false;
        Hidden("Ring", marker);

        auto* line = world.CreateObject("Line", root)->AddComponent<rb::LineRenderer>();
        line->SetPositionCount(2);
        line->SetEnabled(false);
        auto* prefab = Hidden("Segment", root);
        prefab->AddComponent<rb::LineRenderer>()->SetPositionCount(2);

        f.flash = Hidden("Flash", root);
        f.red = Hidden("FlashRed", root);
        f.finalItem = Hidden("FinalItem", root);
        f.hints = world.CreateObject("Hints", root);
        for (const char* h : {"H1", "H2", "H3"}) Hidden(h, f.hints);

        f.controller = root->AddComponent<Controller>();
        Controller& c = *f.controller;
        c.PointsMask.names = {"Points"};
        c.Line = line;
        c.EndPointCircle = marker;
        c.TotalPoints = int(edges.size());
        c.FlastEffect = f.flash;
        c.FlastEffectRed = f.red;
        c.FinalItem = f.finalItem;
        c.Hints = f.hints;
        c.LinePrefab = prefab;
        c.c1 = {{1, 1, 1, 1}, {1, 1, 0, 1}};
        c.c2 = {{0, 1, 1, 1}, {0, 0, 1, 1}};
        return f;
    }

    // One stroke through the named points (0.2 s an edge), released or held.
    void Stroke(Figure& f, const std::vector<std::string>& path, bool release = true) {
        hands.Press(Screen(glm::vec2(f.points.at(path[0])->Position())));
        for (size_t i = 1; i < path.size(); ++i) hands.MoveTo(Screen(glm::vec2(f.points.at(path[i])->Position())), 0.2);
        if (release) hands.Release();
        Play();
        Frames(1);
    }
    std::vector<std::string> Visited(const Figure& f) const {
        std::vector<std::string> names;
        for (auto& p : f.controller->ConnectedPoints) names.push_back(p ? p->Name() : "?");
        return names;
    }
};

// The house: A, B bottom; C, D top; E the roof.
struct HouseWorld : PointsWorld {
    Figure house;
    explicit HouseWorld(bool startingAnimation = false) {
        auto* root = world.CreateObject("Level03");
        house = Build(root, {{"A", {-1.5f, -1.5f}}, {"B", {1.5f, -1.5f}}, {"C", {1.5f, 1.5f}}, {"D", {-1.5f, 1.5f}},
                             {"E", {0, 3}}},
                      {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "A"}, {"A", "C"}, {"B", "D"}, {"D", "E"}, {"E", "C"}});
        house.controller->UseStartingAnimation = startingAnimation;
        Frames(1);
    }
};

TEST(ConnectThePointsTest, EveryEdgeOnceWinsAfterTheWinSequence) {
    HouseWorld w;
    w.Stroke(w.house, {"A", "B", "C", "D", "A", "C", "E", "D", "B"}, /*release=*/false);
    // B, the last point, has no free edge left: the last edge wins, no dead end.
    EXPECT_FALSE(w.house.red->ActiveSelf());
    EXPECT_EQ(w.Visited(w.house), (std::vector<std::string>{"A", "B", "C", "D", "A", "C", "E", "D", "B"}));
    EXPECT_TRUE(w.house.controller->onetime);
    EXPECT_FALSE(w.gameplay->LevelSolved());
    w.Seconds(0.7);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_TRUE(w.house.finalItem->ActiveSelf());
    // Eight segments stay drawn in the finished colours; lifting the finger changes nothing.
    EXPECT_EQ(w.house.controller->CollectedLine.size(), 8u);
    w.hands.Release();
    w.Play();
    w.Frames(2);
    EXPECT_EQ(w.house.controller->CollectedLine.size(), 8u);
    for (auto& l : w.house.controller->CollectedLine) EXPECT_EQ(l->endColor, glm::vec4(1, 1, 0, 1));
}

TEST(ConnectThePointsTest, WrongStepsFlashWhiteAndLeaveTheStrokeAsItWas) {
    struct Case {
        const char* name;
        std::vector<std::string> path;
        std::vector<std::string> visited;
    };
    const Case cases[] = {
        {"back along the edge just drawn", {"A", "B", "A"}, {"A", "B"}},
        {"to a point two edges away", {"E", "A"}, {"E"}},  // the move passes nothing on the way
    };
    for (const Case& c : cases) {
        HouseWorld w;
        w.Stroke(w.house, c.path, /*release=*/false);
        EXPECT_EQ(w.Visited(w.house), c.visited) << c.name;
        EXPECT_TRUE(w.house.flash->ActiveSelf()) << c.name;
        w.Seconds(0.2);
        EXPECT_FALSE(w.house.flash->ActiveSelf()) << c.name;
        EXPECT_FALSE(w.house.controller->StopController) << c.name;
    }
}

TEST(ConnectThePointsTest, ADeadEndFlashesRedKeepsTheSegmentsAndTakesNoMoreInput) {
    HouseWorld w;
    // At A all three edges are drawn while C-D, D-E and E-C remain.
    w.Stroke(w.house, {"B", "A", "C", "B", "D", "A"}, /*release=*/false);
    EXPECT_TRUE(w.house.red->ActiveSelf());
    EXPECT_TRUE(w.house.controller->StopController);
    EXPECT_TRUE(w.house.controller->ConnectedPoints.empty());
    EXPECT_EQ(w.house.controller->TEmpCollectedLine.size(), 5u);
    w.hands.Release();
    w.Play();
    w.Seconds(0.3);
    EXPECT_FALSE(w.house.red->ActiveSelf());
    EXPECT_EQ(w.house.controller->TEmpCollectedLine.size(), 5u);  // the release erased nothing
    w.Stroke(w.house, {"A", "B", "C", "D", "A", "C", "E", "D", "B"});
    w.Seconds(1);
    EXPECT_TRUE(w.house.controller->ConnectedPoints.empty());
    EXPECT_FALSE(w.gameplay->LevelSolved());
}

TEST(ConnectThePointsTest, WanderingOffAndBackGoesOnButLiftingTheFingerErasesEverything) {
    HouseWorld w;
    w.hands.Press(LevelWorld::Screen({-1.5f, -1.5f}));          // A
    w.hands.MoveTo(LevelWorld::Screen({1.5f, -1.5f}), 0.2);     // B
    w.hands.MoveTo(LevelWorld::Screen({3.5f, -3}), 0.2);        // off the figure
    w.hands.MoveTo(LevelWorld::Screen({1.5f, -1.5f}), 0.2);     // back on B: nothing
    w.hands.MoveTo(LevelWorld::Screen({1.5f, 1.5f}), 0.2);      // C
    w.Play();
    EXPECT_EQ(w.Visited(w.house), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(w.house.flash->ActiveSelf());

    w.hands.Release();
    w.Play();
    w.Frames(1);
    EXPECT_TRUE(w.Visited(w.house).empty());
    EXPECT_EQ(w.house.controller->CurrentPoint.Get(), nullptr);
    for (auto& [name, point] : w.house.points)
        for (const PointBrain& edge : point->GetComponent<PointProperty>()->pointbrain) EXPECT_FALSE(edge.Block) << name;
    EXPECT_FALSE(w.house.controller->Line->Enabled());

    // The same edges can be drawn again, and the whole figure wins.
    w.Stroke(w.house, {"A", "B", "C", "D", "A", "C", "E", "D", "B"}, /*release=*/false);
    w.Seconds(0.7);
    EXPECT_TRUE(w.gameplay->LevelSolved());
}

TEST(ConnectThePointsTest, PressesOffThePointsAndDuringTheStartUpStartNothing) {
    HouseWorld w(/*startingAnimation=*/true);
    w.Stroke(w.house, {"A", "B"}, false);  // within the first 1.7 s
    EXPECT_TRUE(w.Visited(w.house).empty());
    w.hands.Release();
    w.Play();
    w.Seconds(1.8);
    w.hands.Press(LevelWorld::Screen({0, -3}));  // empty space
    w.hands.MoveTo(LevelWorld::Screen({1.5f, -1.5f}), 0.2);
    w.Play();
    EXPECT_TRUE(w.Visited(w.house).empty());
    w.hands.Release();
    w.Play();
    w.Stroke(w.house, {"A", "B"}, false);
    EXPECT_EQ(w.Visited(w.house), (std::vector<std::string>{"A", "B"}));
}

// Stage 1 an hourglass; stage 2 (hidden) a triangle that reports at once.
struct StagesWorld : PointsWorld {
    Figure first, second;
    rb::GameObject *stage1 = nullptr, *stage2 = nullptr, *badge = nullptr, *star = nullptr;
    StagesWorld() {
        stage1 = world.CreateObject("Stage1");
        stage2 = world.CreateObject("Stage2");
        stage2->SetActive(false);  // as saved: its controller is made when it is first shown
        first = Build(stage1, {{"A", {-1.5f, 1.5f}}, {"B", {1.5f, 1.5f}}, {"C", {-1.5f, -1.5f}}, {"D", {1.5f, -1.5f}}},
                      {{"A", "B"}, {"A", "D"}, {"B", "C"}, {"C", "D"}});
        second = Build(stage2, {{"P", {0, 2}}, {"Q", {1.5f, -1}}, {"R", {-1.5f, -1}}},
                       {{"P", "Q"}, {"Q", "R"}, {"R", "P"}});
        badge = Hidden("Badge", nullptr);
        star = Hidden("Star", stage2);
        for (Figure* f : {&first, &second}) {
            f->controller->iSlEVEL9 = true;
            f->controller->PREV = f == &first ? stage1 : nullptr;
            f->controller->Next = f == &first ? stage2 : nullptr;
        }
        first.controller->FinalObject = badge;
        second.controller->level13 = true;
        second.controller->FinalObjectForlevel13 = star;
        Frames(1);
    }
};

TEST(ConnectThePointsTest, StageModeSwapsTheFigureAndTheSecondReportsOnce) {
    StagesWorld w;
    EXPECT_EQ(Controller::instance.Get(), w.first.controller);
    w.Stroke(w.first, {"A", "B", "C", "D", "A"});
    EXPECT_FALSE(w.stage1->ActiveSelf());
    EXPECT_TRUE(w.stage2->ActiveSelf());
    EXPECT_TRUE(w.badge->ActiveSelf());
    EXPECT_EQ(Controller::instance.Get(), w.second.controller);
    w.Seconds(1);
    EXPECT_FALSE(w.gameplay->LevelSolved());

    w.Stroke(w.second, {"P", "Q", "R", "P"}, false);
    EXPECT_TRUE(w.star->ActiveSelf());
    EXPECT_TRUE(w.gameplay->LevelSolved());  // at the win check
    int wins = 0;
    for (const auto& r : rb::Audio::History()) wins += r.clip == w.sound->LevelCompletee;
    w.Seconds(1);  // the second report at the end of the sequence takes no effect
    int after = 0;
    for (const auto& r : rb::Audio::History()) after += r.clip == w.sound->LevelCompletee;
    EXPECT_EQ(after, wins);
}

TEST(ConnectThePointsTest, TheHintRevealsItsMarksInOrderEveryThreeTenthsOfASecond) {
    HouseWorld w;
    auto shown = [&] {
        std::string s;
        for (auto* mark : w.house.hints->Children()) s += mark->ActiveSelf() ? '1' : '0';
        return s;
    };
    w.house.controller->OnHintPaid();
    EXPECT_EQ(shown(), "000");  // at the end of the frame
    w.Frames(1);
    EXPECT_EQ(shown(), "100");
    w.Seconds(0.3);
    EXPECT_EQ(shown(), "110");
    w.Seconds(0.3);
    EXPECT_EQ(shown(), "111");
    w.Seconds(1);
    EXPECT_EQ(w.house.hints->Child(0)->LocalScale(), glm::vec3(1, 1, 0));
}

} // namespace
