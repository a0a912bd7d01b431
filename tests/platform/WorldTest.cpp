/*
 * Checks the scene world without drawing or input: the order of component callbacks, lookups,
 * parenting, transform watchers and scene changes. Recorder components write their callbacks into
 * one shared list, which is cleared before each test and compared as a whole. World::Step runs one
 * frame, and its end is when destroyed objects go and a requested scene takes over, so several
 * tests look both before and after a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Time.h"
#include "platform/scene/World.h"

using namespace rb;

namespace {

// Global, so that a recorder made deep inside a frame, like the one Spawner adds, can write to it
// without being handed anything.
std::vector<std::string> g_calls;

// Writes "label.event" for each callback, so one list shows both who was called and in what order.
struct Recorder : Component {
    RB_COMPONENT(Recorder)
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    std::string label;
    void OnCreate() override { g_calls.push_back(label + ".create"); }
    void OnEnable() override { g_calls.push_back(label + ".enable"); }
    void OnStart() override { g_calls.push_back(label + ".start"); }
    void OnUpdate() override { g_calls.push_back(label + ".update"); }
    void OnDisable() override { g_calls.push_back(label + ".disable"); }
    void OnDestroy() override { g_calls.push_back(label + ".destroy"); }
};

// Creates an object while the world is in the middle of its updates. The flag limits this to one
// child; without it, each frame would add another.
struct Spawner : Component {
    RB_COMPONENT(Spawner)
    bool spawned = false;
    void OnUpdate() override {
        if (spawned) return;
        spawned = true;
        Owner().GetWorld()->CreateObject("child")->AddComponent<Recorder>("late");
    }
};

constexpr double kStep = 1.0 / 60.0;

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    World world;
};

} // namespace

TEST_F(WorldTest, LifecycleOrderAndStartBeforeFirstActiveFrame) {
    GameObject* o = world.CreateObject("A");
    o->AddComponent<Recorder>();
    // Create and enable run inside AddComponent, before any step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable"}));
    world.Step(kStep);
    world.Step(kStep);
    // Switching off gives the one "disable"; destroying the inactive object must not give a
    // second. The last step then adds no update, just "destroy".
    o->SetActive(false);
    world.Destroy(o);
    world.Step(kStep);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.update",
                                                 "r.disable", "r.destroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, InactiveObjectDefersCreateAndStartUntilActivated) {
    GameObject* parent = world.CreateObject("P");
    // The child's own active flag is never touched: an inactive parent is enough to hold back its
    // callbacks, create included.
    parent->SetActive(false);
    GameObject* child = world.CreateObject("C", parent);
    child->AddComponent<Recorder>();
    world.Step(kStep);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    // Activation delivers the held-back create and enable at once; start still waits for the next
    // step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable"}));
    world.Step(kStep);
    EXPECT_EQ(g_calls.back(), "r.update");
    EXPECT_EQ(g_calls[2], "r.start");
}

TEST_F(WorldTest, ComponentCreatedDuringFrameStartsNextFrame) {
    world.CreateObject("S")->AddComponent<Spawner>();
    world.Step(kStep);  // spawner starts, updates, creates "late"
    // The new object is created and enabled right away, but the running frame neither starts nor
    // updates it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.create", "late.enable"}));
    world.Step(kStep);
    // Comparing the whole list also shows that the spawner added no second child.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.create", "late.enable", "late.start", "late.update"}));
}

TEST_F(WorldTest, RefsNoticeDestructionAtEndOfFrame) {
    GameObject* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    Ref<GameObject> ro = o;
    Ref<Recorder> rr = r;
    world.Destroy(o);
    EXPECT_TRUE(ro);  // still there until the frame ends
    EXPECT_TRUE(o->IsDestroyed());
    // After this step the raw pointers o and r dangle; only the refs may still be asked.
    world.Step(kStep);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rr);
    EXPECT_EQ(rr.Get(), nullptr);
}

TEST_F(WorldTest, FindByNamePathTagAndType) {
    GameObject* root = world.CreateObject("Levels");
    GameObject* a = world.CreateObject("Level01", root);
    GameObject* apple = world.CreateObject("Apple", a);
    apple->SetTag("Fruit");
    apple->AddComponent<Recorder>();
    EXPECT_EQ(world.Find("Levels/Level01/Apple"), apple);
    EXPECT_EQ(world.Find("Apple"), apple);
    EXPECT_EQ(world.FindWithTag("Fruit"), apple);
    EXPECT_NE(world.FindObjectOfType<Recorder>(), nullptr);
    // Switches off the parent, not Apple itself: the searches go by whether an object is active
    // together with its parents.
    a->SetActive(false);
    EXPECT_EQ(world.Find("Apple"), nullptr);  // only active objects
    // A lookup by path still finds inactive objects, as does the type search when passed true.
    EXPECT_EQ(world.FindByPath("Levels/Level01/Apple"), apple);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(WorldTest, TransformHierarchyKeepsWorldPositionOnReparent) {
    GameObject* parent = world.CreateObject("P");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    GameObject* child = world.CreateObject("C", parent);
    child->SetLocalPosition({1, 1, 0});
    // Parent position plus scaled local position: 10 + 2 * 1 = 12, and 0 + 2 * 1 = 2.
    EXPECT_FLOAT_EQ(child->Position().x, 12);
    EXPECT_FLOAT_EQ(child->Position().y, 2);
    // The world placement is kept, so without a parent the local values become the world ones: x
    // 12, scale 2.
    child->SetParent(nullptr);
    EXPECT_FLOAT_EQ(child->LocalPosition().x, 12);
    EXPECT_FLOAT_EQ(child->LocalScale().x, 2);
    // The child is detached here, so this turn does not move it.
    parent->SetEulerAngles({0, 0, 90});
    // The local position is worked out anew: the offset (2, 2) turned back by 90 degrees is (2,
    // -2), and halved by the scale (1, -1). The trigonometry is why the checks below allow a small
    // error.
    child->SetParent(parent);
    EXPECT_NEAR(child->Position().x, 12, 1e-4);
    EXPECT_NEAR(child->Position().y, 2, 1e-4);
}

// A watcher hears its own object's and every parent's change, follows its
// object to a new parent, and is never told after it stopped or its object went.
TEST_F(WorldTest, TransformWatchersHearMovesAboveThemOnly) {
    struct Counter : TransformWatcher {
        int heard = 0;
        void TransformChanged() override { ++heard; }
    };
    GameObject* top = world.CreateObject("Top");
    GameObject* mid = world.CreateObject("Mid", top);
    GameObject* leaf = world.CreateObject("Leaf", mid);
    GameObject* other = world.CreateObject("Other");
    Counter counter;
    leaf->WatchTransform(counter);
    // If this counted as a second registration, the first case would hear 2 instead of 1.
    leaf->WatchTransform(counter);  // once is enough

    const uint32_t revision = leaf->TransformRevision();
    struct Case {
        const char* what;
        std::function<void()> change;
        int heard;
    };
    // The cases run in order and build on each other: once the leaf has moved under Other, its old
    // parents must be silent and Other, silent before, must be heard.
    const std::vector<Case> cases = {
        {"own move", [&] { leaf->SetLocalPosition({1, 0, 0}); }, 1},
        {"a write of the same value (writes count, not differences)", [&] { leaf->SetLocalPosition({1, 0, 0}); }, 1},
        {"a parent turns", [&] { mid->SetLocalEulerAngles({0, 0, 30}); }, 1},
        {"the top scales", [&] { top->SetLocalScale({2, 2, 1}); }, 1},
        {"a sibling tree moves", [&] { other->SetLocalPosition({5, 0, 0}); }, 0},
        {"it moves to another parent", [&] { leaf->SetParent(other, false); }, 1},
        {"its old parents move", [&] { top->SetLocalPosition({0, 9, 0}); }, 0},
        {"its new parent moves", [&] { other->SetPosition({0, 0, 0}); }, 1},
        {"a world rotation", [&] { leaf->SetRotation(glm::quat(glm::radians(glm::vec3(0, 0, 45)))); }, 1},
    };
    for (const Case& c : cases) {
        counter.heard = 0;
        c.change();
        EXPECT_EQ(counter.heard, c.heard) << c.what;
    }
    EXPECT_GT(leaf->TransformRevision(), revision);

    leaf->UnwatchTransform(counter);
    counter.heard = 0;
    other->SetLocalPosition({3, 3, 0});
    EXPECT_EQ(counter.heard, 0) << "after it stopped";

    // A watched object destroyed: moving what was above it tells nobody.
    leaf->WatchTransform(counter);
    world.Destroy(leaf);
    // The leaf goes at the end of this frame, so its pointer is cleared next and only Other is
    // used after that.
    world.Step(kStep);
    leaf = nullptr;
    counter.heard = 0;
    other->SetLocalPosition({4, 4, 0});
    EXPECT_EQ(counter.heard, 0) << "after its object went";
}

TEST_F(WorldTest, SceneChangeKeepsPersistentObjectsAndRefusesBadScene) {
    int builds = 0;
    // Loading has two stages: the loader either refuses a name with null or returns a function
    // that fills the world. A refusal is thus known before the current scene is touched.
    world.SetSceneLoader([&](const std::string& scene) -> World::SceneBuild {
        if (scene == "bad") return nullptr;
        // The name is captured by copy, because the builder runs after the loader has returned and
        // must not rely on its parameter; the counter is shared by reference.
        return [&, scene](World& w) {
            ++builds;
            w.SetActiveScene(scene == "1" ? 1 : 0, scene);
            w.CreateObject("FromScene" + scene);
        };
    });
    world.LoadSceneNow("0");
    GameObject* music = world.CreateObject("BgSound");
    world.KeepAcrossScenes(music);
    // The index reaches the loader as the name "1".
    world.LoadScene(1);
    EXPECT_NE(world.Find("FromScene0"), nullptr);  // takes effect at frame end
    world.Step(kStep);
    EXPECT_EQ(world.Find("FromScene0"), nullptr);
    EXPECT_NE(world.Find("FromScene1"), nullptr);
    EXPECT_NE(world.Find("BgSound"), nullptr);
    EXPECT_FALSE(world.LoadSceneNow("bad"));
    EXPECT_NE(world.Find("FromScene1"), nullptr);  // nothing half-loaded
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    // Scenes "0" and "1" were built once each; the refused one never got as far as building.
    EXPECT_EQ(builds, 2);
}
