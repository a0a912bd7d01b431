#pragma once
// What a backend tells the engine about the player's hands: the SDL backend
// translates its events into these, the scripted input of headless runs
// builds the same ones, and Input::Feed takes both down one code path.
//
// Positions are screen pixels of the logical screen (720 x 1280 by default),
// origin at the bottom-left corner, y up: the convention of the whole engine
// (Camera::ScreenToWorld, the Canvas's screen rects, RectTransform anchors).
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace rb {

// Keys the game and the engine look at. The device back key (Android's
// AC_BACK) arrives as Escape, as it does on a desktop.
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Return, Backspace, Escape, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt,
    Count
};

// "space", "c", "right", "0", "return", "back" (= Escape) ...; Key::None when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

struct InputEvent {
    enum class Type : uint8_t {
        PointerDown,    // the mouse's primary button
        PointerMove,
        PointerUp,
        TouchDown,      // a finger, by touchId
        TouchMove,
        TouchUp,
        TouchCancel,
        Wheel,          // wheel: notches, positive = away from the player
        KeyDown,        // key (repeat: held key auto-repeat, ignored for state)
        KeyUp,
        Text,           // text: UTF-8 typed characters
        Acceleration,   // acceleration: device acceleration in g
        Shake,          // a desktop's stand-in for shaking the phone
        FocusLost,
        FocusGained,
        Quit,
    };

    Type type = Type::PointerMove;
    glm::vec2 position{0, 0};
    int64_t touchId = 0;
    float wheel = 0;
    Key key = Key::None;
    bool repeat = false;
    glm::vec3 acceleration{0, 0, 0};
    std::string text;

    static InputEvent Pointer(Type type, glm::vec2 position) {
        InputEvent e;
        e.type = type;
        e.position = position;
        return e;
    }
    static InputEvent Touch(Type type, int64_t id, glm::vec2 position) {
        InputEvent e = Pointer(type, position);
        e.touchId = id;
        return e;
    }
    static InputEvent KeyEvent(Type type, Key key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent Of(Type type) {
        InputEvent e;
        e.type = type;
        return e;
    }
};

} // namespace rb
