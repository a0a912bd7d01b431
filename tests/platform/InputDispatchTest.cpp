/*
 * Scripted taps and drags run through the pointer dispatch of an InputScene, and the tests check
 * which object receives the down, drag and up calls. The pattern is to add objects, step once,
 * queue gestures on `hands` at positions from ScreenOf, then step until the script is done. The
 * PointerLogs of one scene write to the same `calls` list, so one comparison shows both who was
 * called and that nobody else was. The last two tests put a UI image over a collider and check who
 * gets the press and how long it stays captured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiButton.h"

using namespace rb;
using rb::test::InputScene;

namespace {

using Calls = std::vector<std::string>;

TEST(InputDispatchTest, APressGoesToTheTopmostCollider) {
    struct Case {
        const char* name;
        // Runs before the first Step, so the dispatch sees only the arranged state.
        std::function<void(GameObject& a, GameObject& b)> arrange;  // b is created after a
        const char* expected;
    };
    auto sprite = [](GameObject& o) { return o.GetComponent<SpriteRenderer>(); };
    const std::vector<Case> cases = {
        {"later in the hierarchy wins a tie", [](GameObject&, GameObject&) {}, "B"},
        {"higher sorting layer", [&](GameObject& a, GameObject&) { sprite(a)->sortingLayer = "DragLayer"; }, "A"},
        {"sorting layer beats order",
         [&](GameObject& a, GameObject& b) {
             sprite(a)->sortingLayer = "UILayer";
             // Order 50 in the default layer still loses to order 0 in UILayer.
             sprite(b)->sortingOrder = 50;
         },
         "A"},
        {"higher order in the layer", [&](GameObject& a, GameObject&) { sprite(a)->sortingOrder = 2; }, "A"},
        {"nearer the camera", [](GameObject& a, GameObject&) { a.SetLocalPosition({0, 0, -1}); }, "A"},
        {"order beats distance",
         [&](GameObject& a, GameObject& b) {
             // At z -5 B is 5 units from the camera at z -10 and A is 10, yet A's order of 1
             // decides first.
             b.SetLocalPosition({0, 0, -5});
             sprite(a)->sortingOrder = 1;
         },
         "A"},
        {"a collider without a sprite sorts as Default, order 0",
         [](GameObject& a, GameObject& b) {
             // Only the collider is left on A. B has to drop to Background for A to win, since on
             // equal terms B would take the tie.
             a.GetWorld()->Destroy(a.GetComponent<SpriteRenderer>());
             b.GetComponent<SpriteRenderer>()->sortingLayer = "Background";
         },
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputScene scene;
        GameObject* a = scene.AddThing("A", {0, 0, 0});
        // The boxes are one unit wide, so B spans x from -0.2 to 0.8 and covers A's centre at 0.
        // The tap there hits both colliders.
        GameObject* b = scene.AddThing("B", {0.3f, 0, 0});
        c.arrange(*a, *b);
        scene.Step();
        scene.hands.Tap(scene.ScreenOf(*a));
        scene.Play();
        EXPECT_EQ(scene.calls, (Calls{std::string(c.expected) + ".down", std::string(c.expected) + ".up"}));
    }
}

TEST(InputDispatchTest, DragEveryHeldFrameAndTheReleaseGoesToThePressedObject) {
    InputScene scene;
    GameObject* a = scene.AddThing("A", {-1, 0, 0});
    GameObject* b = scene.AddThing("B", {1, 0, 0});
    scene.Step();
    scene.hands.Press(scene.ScreenOf(*a));
    // The press takes one frame and the move three, which with the still frame gives four drags
    // between down and up.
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
    // The destroyed object still gets the drag of the next step, but no up call once the release
    // arrives.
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
    cover->AddComponent<UiButton>()->AddListener("Test.Click", [&] { ++clicks; });
    scene.Step();

    scene.hands.Tap(scene.ScreenOf(*thing));
    scene.Play();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(scene.calls.empty());

    // Without raycastTarget the cover lets the press through to the world.
    cover->GetComponent<UiImage>()->raycastTarget = false;
    // The button loses the press along with the image: `clicks` stays at 1.
    scene.hands.Tap(scene.ScreenOf(*thing));
    scene.Play();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene.calls, (Calls{"Thing.down", "Thing.up"}));
}

TEST(InputDispatchTest, APressTheUiTakesIsCapturedFromDownToUp) {
    // What code polling the pointer sees, frame by frame: "d" down, "h" held,
    // "u" up, upper case while the press is captured.
    InputScene scene;
    GameObject* thing = scene.AddThing("Thing", {0, 0, 0});
    // Two units right of the centre is 256 px at 128 px per unit, clear of the cover.
    GameObject* free = scene.AddThing("Free", {2, 0, 0});
    scene.AddUi("Cover", {0, 0}, {200, 200});
    scene.Step();
    auto trace = [&](glm::vec2 at) {
        std::string seen;
        scene.hands.Press(at);
        // The move carries the pointer off the cover while held, so the trace shows that capture
        // is settled at the down and not by what lies under the pointer later.
        scene.hands.MoveTo(at + glm::vec2(300, 0), 2 * InputPlayback::kFrameSeconds);
        scene.hands.Release();
        while (!scene.hands.Idle()) {
            scene.Step();
            // Down is asked before held because both are true in the frame of the press.
            char c = Input::PointerDown() ? 'd' : Input::PointerUp() ? 'u' : Input::PointerHeld() ? 'h' : 0;
            // Lower and upper case ASCII letters lie 32 apart: 'd' is 100 and 'D' is 68.
            if (c) seen += char(scene.dispatch.PressTaken() ? c - 32 : c);
        }
        // The capture still holds in the frame of the release, so it takes one more step to see it
        // dropped.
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

} // namespace
