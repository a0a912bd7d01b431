/*
 * Queues gestures as lists of InputEvents, one list per frame, and plays them back one frame per
 * Pump. The gesture methods only append to the queue; nothing reaches Input until Pump feeds the
 * front frame and drops it. The finger position is tracked at queueing time, so each gesture
 * starts where the queued ones will have left the finger.
 */
#include "platform/input/InputPlayback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/input/Input.h"

namespace rb {

using Ev = InputEvent::Type;

// Rounds to the nearest frame: 0.1 s gives 6 frames, while zero or a negative duration still gives
// 1.
int InputPlayback::FramesFor(double seconds) {
    return std::max(1, int(std::lround(seconds / kFrameSeconds)));
}

// Growing a deque at its end leaves references to its elements valid, so a caller may hold one
// frame while adding the next.
std::vector<InputEvent>& InputPlayback::NewFrame() { return frames_.emplace_back(); }

void InputPlayback::Tap(glm::vec2 screen) {
    Press(screen);
    Release();
}

void InputPlayback::Press(glm::vec2 screen) {
    finger_ = screen;
    NewFrame().push_back(InputEvent::Touch(Ev::TouchDown, kFinger, screen));
}

void InputPlayback::MoveTo(glm::vec2 screen, double seconds) {
    glm::vec2 from = finger_;
    int n = FramesFor(seconds);
    // Starts at 1 because the press already reported the starting point. Moving from x 0 to 300 in
    // 3 frames gives 100, 200, 300, so the last step lands on the target.
    for (int i = 1; i <= n; ++i)
        NewFrame().push_back(InputEvent::Touch(Ev::TouchMove, kFinger, glm::mix(from, screen, float(i) / float(n))));
    finger_ = screen;
}

void InputPlayback::Release() { NewFrame().push_back(InputEvent::Touch(Ev::TouchUp, kFinger, finger_)); }

void InputPlayback::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    Press(from);
    MoveTo(to, seconds);
    Release();
}

void InputPlayback::Pinch(glm::vec2 centre, float fromDistance, float toDistance, double seconds) {
    // Half the distance to either side of the centre: side -1 is the left finger, 1 the right.
    auto at = [centre](float distance, float side) { return centre + glm::vec2(side * distance / 2, 0); };
    auto& down = NewFrame();
    down.push_back(InputEvent::Touch(Ev::TouchDown, kFinger, at(fromDistance, -1)));
    down.push_back(InputEvent::Touch(Ev::TouchDown, kSecondFinger, at(fromDistance, 1)));
    int n = FramesFor(seconds);
    for (int i = 1; i <= n; ++i) {
        float d = fromDistance + (toDistance - fromDistance) * float(i) / float(n);
        auto& move = NewFrame();
        move.push_back(InputEvent::Touch(Ev::TouchMove, kFinger, at(d, -1)));
        move.push_back(InputEvent::Touch(Ev::TouchMove, kSecondFinger, at(d, 1)));
    }
    auto& up = NewFrame();
    up.push_back(InputEvent::Touch(Ev::TouchUp, kFinger, at(toDistance, -1)));
    up.push_back(InputEvent::Touch(Ev::TouchUp, kSecondFinger, at(toDistance, 1)));
    // kFinger was the left one, so a later Release or MoveTo carries on from its last place.
    finger_ = at(toDistance, -1);
}

void InputPlayback::Wheel(float notches) {
    InputEvent e = InputEvent::Of(Ev::Wheel);
    e.wheel = notches;
    NewFrame().push_back(e);
}

void InputPlayback::KeyPress(Key key) {
    NewFrame().push_back(InputEvent::KeyEvent(Ev::KeyDown, key));
    NewFrame().push_back(InputEvent::KeyEvent(Ev::KeyUp, key));
}

void InputPlayback::Type(std::string_view text) {
    InputEvent e = InputEvent::Of(Ev::Text);
    e.text = std::string(text);
    NewFrame().push_back(e);
}

void InputPlayback::Shake() { NewFrame().push_back(InputEvent::Of(Ev::Shake)); }
void InputPlayback::FocusLost() { NewFrame().push_back(InputEvent::Of(Ev::FocusLost)); }
void InputPlayback::FocusGained() { NewFrame().push_back(InputEvent::Of(Ev::FocusGained)); }

// The character a key types (letters lower case); 0 for none.
static char TypedBy(Key key) {
    // No modifier is consulted, so letters come out lower case even while Shift is held.
    if (key >= Key::A && key <= Key::Z) return char('a' + (int(key) - int(Key::A)));
    if (key >= Key::Digit0 && key <= Key::Digit9) return char('0' + (int(key) - int(Key::Digit0)));
    if (key == Key::Space) return ' ';
    return 0;
}

// One queued frame per call; with an empty queue nothing is fed. Whether a key also types is
// decided here, at play time, because a text field may open between queueing and playing.
void InputPlayback::Pump() {
    if (frames_.empty()) return;
    for (const InputEvent& e : frames_.front()) {
        Input::Feed(e);
        // A keyboard types while a text field takes text, as the window's does.
        char c = e.type == Ev::KeyDown && Input::TextInputActive() ? TypedBy(e.key) : 0;
        if (c == 0) continue;
        InputEvent text = InputEvent::Of(Ev::Text);
        text.text = std::string(1, c);
        Input::Feed(text);
    }
    // Dropped only after the loop, which iterates over this very frame.
    frames_.pop_front();
}

} // namespace rb
