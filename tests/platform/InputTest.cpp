/*
 * Raw input events are fed to Input and the per-frame state that game code polls is checked after
 * each BeginFrame. Fed events wait in a queue; BeginFrame applies them and moves every one-frame
 * state, such as down, up or an ended finger, along by one frame. Input is static and shared by
 * all tests, so the fixture resets it on both sides of each test. The fixture also collects what
 * the "input" module logs, which lets tests prove that good input stays silent and bad input is
 * named.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputPlayback.h"
#include "platform/scene/Log.h"

using namespace rb;
using Ev = InputEvent::Type;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        sink_ = Log::AddSink([this](LogLevel, std::string_view module, std::string_view message) {
            // Other modules may log as well; only lines from "input" count here.
            if (module == "input") lines.emplace_back(message);
        });
    }
    void TearDown() override {
        // The sink holds `this`, so it has to go before the fixture and its `lines` are destroyed.
        Log::RemoveSink(sink_);
        Input::Reset();
    }
    static void Feed(Ev type, glm::vec2 at = {0, 0}) { Input::Feed(InputEvent::Pointer(type, at)); }
    static void Touch(Ev type, int64_t id, glm::vec2 at) { Input::Feed(InputEvent::Touch(type, id, at)); }
    // Inside the fixture this method hides the enum of the same name, so the parameter type needs
    // `rb::`. `Key::Space` in the tests still works, because a lookup before `::` ignores
    // functions.
    static void Key(Ev type, rb::Key key) { Input::Feed(InputEvent::KeyEvent(type, key)); }

    std::vector<std::string> lines;

private:
    int sink_ = 0;
};

struct PointerFrame {
    bool down, held, up;
};

// Checks all three flags with EXPECT, so a failure shows the whole state of the frame and not just
// the first wrong flag.
void ExpectPointer(PointerFrame want, int frame) {
    EXPECT_EQ(Input::PointerDown(), want.down) << "frame " << frame;
    EXPECT_EQ(Input::PointerHeld(), want.held) << "frame " << frame;
    EXPECT_EQ(Input::PointerUp(), want.up) << "frame " << frame;
}

} // namespace

TEST_F(InputTest, PointerDownHeldUpOneFrameEach) {
    Feed(Ev::PointerDown, {100, 200});
    Input::BeginFrame();
    ExpectPointer({true, true, false}, 0);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 200));

    Feed(Ev::PointerMove, {110, 190});
    Input::BeginFrame();
    ExpectPointer({false, true, false}, 1);
    // The delta is measured from the previous frame: 110 - 100 = 10 and 190 - 200 = -10.
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(10, -10));

    Feed(Ev::PointerUp, {120, 180});
    Input::BeginFrame();
    ExpectPointer({false, false, true}, 2);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(120, 180));

    // A frame without events is enough to clear the up flag.
    Input::BeginFrame();
    ExpectPointer({false, false, false}, 3);
    EXPECT_TRUE(lines.empty());
}

TEST_F(InputTest, AClickWithinOneFrameIsSpreadOverTwo) {
    Feed(Ev::PointerDown, {5, 5});
    Feed(Ev::PointerUp, {5, 5});
    Feed(Ev::PointerDown, {6, 6});  // a double click: waits behind the release
    Input::BeginFrame();
    ExpectPointer({true, true, false}, 0);
    // BeginFrame stopped before the release, because down and up in one frame would hide the click
    // from polling code. The release and the second press are still queued.
    EXPECT_EQ(Input::PendingEvents(), 2u);
    Input::BeginFrame();
    ExpectPointer({false, false, true}, 1);
    Input::BeginFrame();
    ExpectPointer({true, true, false}, 2);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(6, 6));
}

TEST_F(InputTest, TouchPhasesAndTheFirstFingerDrivesThePointer) {
    Touch(Ev::TouchDown, 77, {10, 10});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The backend's id 77 is not passed on; game code sees finger 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::PointerDown());

    // With no event for the finger its phase falls from Began to Stationary by itself.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Touch(Ev::TouchMove, 77, {15, 30});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 20));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(15, 30));

    Touch(Ev::TouchUp, 77, {15, 30});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);  // an ended finger stays for its last frame
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::PointerUp());

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MultiTouchOnCountsEveryFingerOffOnlyTheFirst) {
    for (bool multi : {true, false}) {
        SCOPED_TRACE(multi ? "multi-touch on" : "multi-touch off");
        // The setting and any fingers of the previous round must not leak into this one.
        Input::Reset();
        Input::SetMultiTouchEnabled(multi);
        Touch(Ev::TouchDown, 1, {100, 100});
        Touch(Ev::TouchDown, 2, {300, 100});
        Input::BeginFrame();
        EXPECT_EQ(Input::TouchCount(), multi ? 2 : 1);
        Touch(Ev::TouchMove, 2, {320, 100});
        // Finger 1 leaves while finger 2 is still down. With multi-touch off, finger 2 was dropped
        // at its down, so its move and release must pass without a log line.
        Touch(Ev::TouchUp, 1, {100, 100});
        Input::BeginFrame();
        Touch(Ev::TouchUp, 2, {320, 100});
        Input::BeginFrame();
        // An ended finger is still counted in its last frame, so the count reaches 0 one frame
        // after the release.
        Input::BeginFrame();
        EXPECT_EQ(Input::TouchCount(), 0);
    }
    // The ignored finger's later events are not bad input.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(InputTest, BadInputLogsOneLineAndIsIgnored) {
    Touch(Ev::TouchMove, 9, {1, 1});
    // A second move and a release of the same unknown finger add no more lines: five bad events
    // give three lines, one each for the touch, the pointer and the key.
    Touch(Ev::TouchMove, 9, {2, 2});
    Touch(Ev::TouchUp, 9, {2, 2});
    Feed(Ev::PointerUp, {3, 3});
    Key(Ev::KeyUp, Key::Space);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_FALSE(Input::KeyUp(Key::Space));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[touch 9] moved but never went down; ignored");
    EXPECT_EQ(lines[1], "[pointer] released without a press; ignored");
    EXPECT_EQ(lines[2], "[key space] released without a press; ignored");
}

TEST_F(InputTest, KeysAndTheBackKey) {
    Key(Ev::KeyDown, Key::Escape);
    Key(Ev::KeyDown, Key::RightArrow);
    Input::BeginFrame();
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_FALSE(Input::BackReleased());
    EXPECT_TRUE(Input::KeyDown(Key::RightArrow));

    InputEvent repeat = InputEvent::KeyEvent(Ev::KeyDown, Key::RightArrow);
    // An auto-repeat counts as typed but not as a new press, so KeyTyped is true while KeyDown
    // stays false and the key remains held.
    repeat.repeat = true;
    Input::Feed(repeat);
    Key(Ev::KeyUp, Key::Escape);
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_TRUE(Input::BackReleased());
    EXPECT_FALSE(Input::KeyDown(Key::RightArrow));
    EXPECT_TRUE(Input::KeyTyped(Key::RightArrow));
    EXPECT_TRUE(Input::KeyHeld(Key::RightArrow));

    EXPECT_EQ(KeyFromName("back"), Key::Escape);
    EXPECT_EQ(KeyFromName("RightArrow"), Key::RightArrow);
    EXPECT_EQ(KeyFromName("7"), Key::Digit7);
    // An unknown name gives Key::None instead of failing.
    EXPECT_EQ(KeyFromName("nonsense"), Key::None);
}

TEST_F(InputTest, CtrlDragIsAPinchAroundTheScreenCentre) {
    Key(Ev::KeyDown, Key::LeftCtrl);
    Feed(Ev::PointerDown, {50, 600});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    glm::vec2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
    EXPECT_FLOAT_EQ(glm::distance(a, b), Input::kPinchStartDistance);
    // The two fingers are centred on the screen, not on the mouse at (50, 600).
    EXPECT_EQ((a + b) * 0.5f, Input::ScreenSize() * 0.5f);

    float last = glm::distance(a, b);
    for (int frame = 1; frame <= 3; ++frame) {
        // The mouse climbs 20 px a frame (620, 640, 660). Both fingers move that far in opposite
        // directions, so their distance grows by 40.
        Feed(Ev::PointerMove, {50, 600.f + 20.f * float(frame)});  // upwards: spread
        Input::BeginFrame();
        ASSERT_EQ(Input::TouchCount(), 2);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
        float d = glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
        EXPECT_FLOAT_EQ(d, last + 40);
        last = d;
    }
    Feed(Ev::PointerUp, {50, 660});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);

    // Without Ctrl the mouse is only the pointer: no fingers at all.
    Key(Ev::KeyUp, Key::LeftCtrl);
    // The same press as at the start of the test, now with Ctrl up, so only the modifier makes the
    // difference.
    Feed(Ev::PointerDown, {50, 600});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::PointerDown());
}

TEST_F(InputTest, ShakeRaisesAStrongAccelerationForAFewFrames) {
    // The factory takes only the type, so a lambda called on the spot fills in the acceleration.
    // The resting value has length 1, well below the 2 that counts as strong below.
    Input::Feed([] {
        InputEvent e = InputEvent::Of(Ev::Acceleration);
        e.acceleration = {0, -1, 0};
        return e;
    }());
    Input::BeginFrame();
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0, -1, 0));

    Key(Ev::KeyDown, Key::S);  // the desktop's shake key
    int strong = 0;
    // Three frames more than the shake lasts, with the key held throughout: the count shows that
    // one press gives one shake and that holding the key does not prolong it.
    for (int frame = 0; frame < Input::kShakeFrames + 3; ++frame) {
        Input::BeginFrame();
        if (glm::length(Input::Acceleration()) >= 2) ++strong;
    }
    EXPECT_EQ(strong, Input::kShakeFrames);
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0, -1, 0));

    // Not while typing into a text field.
    Key(Ev::KeyUp, Key::S);
    Input::SetTextInputActive(true);
    Key(Ev::KeyDown, Key::S);
    Input::BeginFrame();
    Input::BeginFrame();
    EXPECT_LT(glm::length(Input::Acceleration()), 2);
}

TEST_F(InputTest, FocusLossCancelsFingersAndReleasesThePointer) {
    Touch(Ev::TouchDown, 4, {10, 10});
    Key(Ev::KeyDown, Key::Space);
    Input::BeginFrame();
    Input::Feed(InputEvent::Of(Ev::FocusLost));
    // The finger was cancelled by the focus loss. Its late move here and its late release below
    // must neither revive it nor be logged as bad input.
    Touch(Ev::TouchMove, 4, {20, 20});  // the backend may still report the finger
    Input::BeginFrame();
    EXPECT_FALSE(Input::HasFocus());
    EXPECT_TRUE(Input::FocusChanged());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::PointerUp());
    // No KeyUp was fed; losing focus releases held keys on its own.
    EXPECT_TRUE(Input::KeyUp(Key::Space));
    Touch(Ev::TouchUp, 4, {20, 20});
    Input::Feed(InputEvent::Of(Ev::FocusGained));
    Input::BeginFrame();
    EXPECT_TRUE(Input::HasFocus());
    EXPECT_EQ(Input::TouchCount(), 0);
    // The message after << is evaluated only when the check fails, so `front()` is not called on
    // an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(InputTest, PlaybackTapAndPinchFrameByFrame) {
    InputPlayback play;
    play.Tap({200, 300});
    play.Pinch({360, 640}, 100, 300, 4 * InputPlayback::kFrameSeconds);
    // The tap takes two frames, press and release; the pinch takes one to put the fingers down,
    // four to move and one to lift.
    EXPECT_EQ(play.FramesQueued(), 2u + 1 + 4 + 1);

    // Pump feeds the events of one scripted frame and BeginFrame applies them, so they go in pairs
    // and in this order.
    play.Pump();
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(200, 300));
    play.Pump();
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerUp());

    play.Pump();
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    std::vector<float> distances;
    while (!play.Idle()) {
        // The distance is read before the next Pump, so the first entry is the starting 100 and
        // each of the four moves adds (300 - 100) / 4 = 50. The last round pumps the release and
        // ends the loop, so that frame is not recorded.
        distances.push_back(glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position));
        play.Pump();
        Input::BeginFrame();
    }
    EXPECT_EQ(distances, (std::vector<float>{100, 150, 200, 250, 300}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(lines.empty()) << lines.front();
}
