#pragma once
// Scripted hands for headless runs and tests. Each gesture becomes the
// InputEvents a phone would send, laid out frame by frame; Pump() hands one
// frame's worth to Input::Feed, the path the SDL backend takes. Gestures play
// one after another, in the order they were queued.
//
// Single-finger gestures use finger kFinger, so the pointer follows it (as on
// a phone); a pinch puts down kFinger and kSecondFinger together. Durations
// are game seconds at the fixed step, at least one frame of movement.
//
//   frames:  Tap      down | up
//            Drag     down | move x N | up        (Press, MoveTo, Release)
//            Pinch    down down | move move x N | up up
//            Key      down | up   (while a text field takes text, a letter, digit
//                                  or space key also types its character)
//            Wheel, Type, Shake, FocusLost, FocusGained: one frame each
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputEvents.h"

namespace rb {

class InputPlayback {
public:
    static constexpr int64_t kFinger = 1;
    static constexpr int64_t kSecondFinger = 2;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void Tap(glm::vec2 screen);
    void Press(glm::vec2 screen);
    void MoveTo(glm::vec2 screen, double seconds);
    void Release();
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);
    // Two fingers on a horizontal line through `centre`, from one distance
    // apart to another.
    void Pinch(glm::vec2 centre, float fromDistance, float toDistance, double seconds);
    void Wheel(float notches);
    void KeyPress(Key key);
    void Type(std::string_view text);
    void Shake();
    void FocusLost();
    void FocusGained();

    // Feeds the next frame's events; call once before each world step.
    void Pump();
    bool Idle() const { return frames_.empty(); }
    size_t FramesQueued() const { return frames_.size(); }
    void Clear() { frames_.clear(); }

    // Frames a movement of `seconds` takes.
    static int FramesFor(double seconds);

private:
    std::vector<InputEvent>& NewFrame();

    std::deque<std::vector<InputEvent>> frames_;
    glm::vec2 finger_{0, 0};  // where kFinger is once the queued frames have played
};

} // namespace rb
