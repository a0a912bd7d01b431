#pragma once
// What the player is doing this frame: the pointer, the fingers, the wheel,
// the keys, the accelerometer, typed text.
//
// Backends (the SDL window, the scripted input of headless runs) Feed events
// between frames; BeginFrame, called once at the start of every frame by the
// pointer dispatch system, turns the queue into this frame's state. A press
// and its release never land in the same frame: when a release arrives in
// the frame its press went down (a fast click), it and every later event wait
// for the next frame, so the game always sees at least one frame of "held".
//
// Positions are screen pixels, origin at the bottom-left, y up (InputEvents.h).
//
// Desktop stand-ins for a phone's hands:
//   - Ctrl + drag: a pinch. Pressing the mouse while Ctrl is held puts two
//     virtual fingers at the screen's centre, kPinchStartDistance apart
//     horizontally; dragging up spreads them, dragging down pinches them
//     (the distance changes by twice the vertical movement); release lifts
//     both. They are ordinary touches, so the first one also drives the pointer.
//   - S key (while no text is being typed): a shake, as Input::Shake().
//   - Escape: the device back key.
//
// Bad input from a backend or a script (a touch id that never went down, a
// release without a press) logs one line and is ignored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputEvents.h"

namespace rb {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;                   // smallest id free when the finger went down
    glm::vec2 position{0, 0};
    glm::vec2 deltaPosition{0, 0};      // movement since the last frame (0 in Began)
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr float kPinchStartDistance = 300;  // px, the Ctrl-drag pinch
    static constexpr int kShakeFrames = 8;
    static constexpr float kShakeStrength = 3;        // g, along x, alternating sign

    // --- pointer: the mouse's primary button, or the first finger ---
    static bool PointerDown();          // went down in this frame
    static bool PointerHeld();          // is down (also in the frame it went down)
    static bool PointerUp();            // came up in this frame
    static glm::vec2 PointerPosition();
    static glm::vec2 PointerDelta();    // movement since the last frame

    // --- fingers: in the order they went down; ended ones stay for their last frame ---
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    // Off: only the first finger counts; fingers that go down while it is
    // down are ignored until they lift. On by default.
    static void SetMultiTouchEnabled(bool on);
    static bool MultiTouchEnabled();
    // On (default): the first finger down moves and presses the pointer.
    static void SetTouchesDrivePointer(bool on);
    static bool TouchesDrivePointer();

    // --- wheel: notches turned this frame, positive away from the player ---
    static float Wheel();

    // --- keys ---
    static bool KeyDown(Key key);       // went down in this frame
    static bool AnyKeyDown();           // some key went down in this frame
    static bool KeyHeld(Key key);
    static bool KeyUp(Key key);         // came up in this frame
    static bool KeyTyped(Key key);      // went down or auto-repeated in this frame
    // The device back key (Escape on a desktop).
    static bool BackPressed();          // went down in this frame
    static bool BackReleased();         // came up in this frame

    // --- accelerometer, in g (a phone lying flat reads about (0, 0, -1)) ---
    static glm::vec3 Acceleration();
    // A strong acceleration for kShakeFrames frames, from the next frame on.
    static void Shake();

    // --- typed text (UTF-8) of this frame, for text fields ---
    static const std::string& TypedText();
    // A text field wants typing (the backend raises an on-screen keyboard).
    static void SetTextInputActive(bool on);
    static bool TextInputActive();

    // --- window ---
    static bool HasFocus();
    static bool FocusChanged();         // focus was lost or gained in this frame
    static bool QuitRequested();
    static glm::vec2 ScreenSize();      // logical pixels, 720 x 1280 by default
    static void SetScreenSize(glm::vec2 size);

    // --- backends ---
    static void Feed(const InputEvent& event);
    static size_t PendingEvents();
    // Once per frame, before any game code reads the state.
    static void BeginFrame();
    // Forget everything (new world, new test); settings back to defaults.
    static void Reset();
};

} // namespace rb
