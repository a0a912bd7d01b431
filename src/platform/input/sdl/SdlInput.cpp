/*
 * Turns SDL's event queue into InputEvents for Input, with positions in logical screen pixels, y
 * up. Poll drains the queue through Translate and passes whatever is not input, plus window and
 * quit events, to an optional listener; Sync carries the game's wish for text input back to SDL.
 * The accelerometer and vibration are optional: readings arrive through the same queue, while
 * buzzes leave through a hook installed in Device. WindowInput wraps all this as the engine's
 * InputBackend.
 */
#include "sdl/SdlInput.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputBackend.h"
#include "platform/scene/Log.h"
#include "platform/services/Device.h"

namespace rb::sdl {
namespace {

using Ev = InputEvent::Type;

Key KeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode) {
    if (scancode == SDL_SCANCODE_AC_BACK || sym == SDLK_AC_BACK) return Key::Escape;
    if (sym >= SDLK_a && sym <= SDLK_z) return Key(int(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return Key(int(Key::Digit0) + (sym - SDLK_0));
    // The keypad's 1 to 9 are consecutive in SDL but its 0 comes after 9, so 0 has its own case
    // below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return Key(int(Key::Digit1) + (sym - SDLK_KP_1));
    switch (sym) {
    case SDLK_KP_0: return Key::Digit0;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::None;
    }
}

} // namespace

// --- mapping -------------------------------------------------------------------------

glm::vec2 ScreenMapping::FromWindow(glm::vec2 window) const {
    if (windowToScreen && !eventsInLogicalPixels) return windowToScreen(window);
    glm::vec2 logical = window;
    if (!eventsInLogicalPixels && windowSize.x > 0 && windowSize.y > 0) {
        // The logical screen is fitted whole and centred, with bars on the spare sides. A 1440 x
        // 1280 window showing 720 x 1280 gets scale 1 and offset (360, 0), so window x 360 is
        // screen x 0.
        float scale = std::min(windowSize.x / logicalSize.x, windowSize.y / logicalSize.y);
        glm::vec2 offset = (windowSize - logicalSize * scale) * 0.5f;
        logical = (window - offset) / scale;
    }
    // SDL counts y from the top, the engine from the bottom.
    return {logical.x, logicalSize.y - logical.y};
}

glm::vec2 ScreenMapping::FromNormalised(glm::vec2 normalised) const {
    // Fractions of the logical screen: (0.5, 0.25) on 720 x 1280 becomes (360, 960).
    if (eventsInLogicalPixels) return {normalised.x * logicalSize.x, (1 - normalised.y) * logicalSize.y};
    return FromWindow(normalised * windowSize);
}

// --- translation ---------------------------------------------------------------------------

SdlInput::~SdlInput() {
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
    // The hook holds the raw haptic handle, so it is replaced before that handle is closed;
    // otherwise a later vibration would use a closed device.
    if (vibrationHook_) Device::SetVibrationHook({});
    if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
}

void SdlInput::SetMapping(const ScreenMapping& mapping) {
    mapping_ = mapping;
    Input::SetScreenSize(mapping.logicalSize);
}

// Returns false, leaving `out` untouched, for events that are not input. On true, `out` has been
// assigned as a whole, so no field of an earlier event survives when Poll reuses the object.
bool SdlInput::Translate(const SDL_Event& event, InputEvent& out) const {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can synthesise mouse events from touches. They are dropped because the finger events
        // already report the same contact, which would otherwise count twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        out = InputEvent::Pointer(event.type == SDL_MOUSEBUTTONDOWN ? Ev::PointerDown : Ev::PointerUp,
                                  mapping_.FromWindow({float(event.button.x), float(event.button.y)}));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        out = InputEvent::Pointer(Ev::PointerMove, mapping_.FromWindow({float(event.motion.x), float(event.motion.y)}));
        return true;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // preciseY keeps the fractions of a notch that smooth wheels and trackpads send. A flipped
        // direction reverses the sign, so it is turned back to keep positive meaning away from the
        // player. A purely horizontal scroll gives 0 and is dropped.
        float notches = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches == 0) return false;
        out = InputEvent::Of(Ev::Wheel);
        out.wheel = notches;
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The mirror case of the mouse check: touches that SDL makes up from the mouse.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        Ev type = event.type == SDL_FINGERDOWN ? Ev::TouchDown : event.type == SDL_FINGERUP ? Ev::TouchUp : Ev::TouchMove;
        out = InputEvent::Touch(type, int64_t(event.tfinger.fingerId),
                                mapping_.FromNormalised({event.tfinger.x, event.tfinger.y}));
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key = KeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
        if (key == Key::None) return false;
        out = InputEvent::KeyEvent(event.type == SDL_KEYDOWN ? Ev::KeyDown : Ev::KeyUp, key);
        out.repeat = event.key.repeat != 0;
        return true;
    }
    case SDL_TEXTINPUT:
        out = InputEvent::Of(Ev::Text);
        out.text = event.text.text;
        return true;
    case SDL_SENSORUPDATE:
        // Sensor events name their device, and only the one opened by OpenAccelerometer counts.
        if (event.sensor.which != accelerometerId_) return false;
        // SDL: m/s^2, +y away from the ground for an upright phone; ours: g, -y.
        out = InputEvent::Of(Ev::Acceleration);
        // A phone lying flat on its back reads about (0, 0, 9.8) in SDL and comes out as (0, 0,
        // -1).
        out.acceleration = -glm::vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) /
                           SDL_STANDARD_GRAVITY;
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out = InputEvent::Of(Ev::FocusLost);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out = InputEvent::Of(Ev::FocusGained);
        else return false;
        return true;
    // Mobile systems report leaving and returning to the app this way; both map to the same focus
    // events a window sends.
    case SDL_APP_WILLENTERBACKGROUND: out = InputEvent::Of(Ev::FocusLost); return true;
    case SDL_APP_DIDENTERFOREGROUND: out = InputEvent::Of(Ev::FocusGained); return true;
    case SDL_QUIT: out = InputEvent::Of(Ev::Quit); return true;
    default: return false;
    }
}

void SdlInput::Poll(const std::function<void(const SDL_Event&)>& other) {
    // Read again on every poll, so that a resized window maps correctly. Logical-pixel events
    // never need the window's size.
    if (window_ && !mapping_.eventsInLogicalPixels) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        mapping_.windowSize = {float(w), float(h)};
    }
    SDL_Event event;
    InputEvent input;
    while (SDL_PollEvent(&event)) {
        bool isInput = Translate(event, input);
        if (isInput) Input::Feed(input);
        // Window events are also the window's business.
        if ((!isInput || event.type == SDL_WINDOWEVENT || event.type == SDL_QUIT) && other) other(event);
    }
}

// Calls SDL only when the wanted state differs from the last known one, so it is cheap to run each
// frame.
void SdlInput::Sync() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    bool want = Input::TextInputActive();
    // SDL may already have text input on before the first sync, so its real state is read once.
    // From then on textInput_ is trusted, so switching text input elsewhere would go unnoticed
    // here.
    if (!textSynced_) {
        textInput_ = SDL_IsTextInputActive() == SDL_TRUE;
        textSynced_ = true;
    }
    if (want == textInput_) return;
    if (want) SDL_StartTextInput();
    else SDL_StopTextInput();
    textInput_ = want;
}

// Opens the first accelerometer that works and returns true at once if one is already open. On
// false the member stays null and no sensor events are translated.
bool SdlInput::OpenAccelerometer() {
    if (accelerometer_) return true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        SDL_Sensor* sensor = SDL_SensorOpen(i);
        if (!sensor) continue;
        accelerometer_ = sensor;
        accelerometerId_ = SDL_SensorGetInstanceID(sensor);
        // SDL may return a null name, which must not reach std::string.
        Log::Debug("input", std::string("[accelerometer] ") + (SDL_SensorGetName(sensor) ? SDL_SensorGetName(sensor) : "opened"));
        return true;
    }
    return false;
}

namespace {
constexpr Uint32 kVibrationMs = 120;  // one short buzz

// The web build's vibration: the browser's navigator.vibrate(kVibrationMs).
#ifdef __EMSCRIPTEN__
bool WebVibrationAvailable() {
    return EM_ASM_INT({ return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0; }) != 0;
}
void WebVibrate() { EM_ASM({ navigator.vibrate($0); }, kVibrationMs); }
#else
bool WebVibrationAvailable() { return false; }
void WebVibrate() {}
#endif
} // namespace

// Prefers the browser's vibration, then the first haptic device that can rumble. Only on success
// is a hook installed, and vibrationHook_ records it so that the destructor removes it.
bool SdlInput::OpenVibration() {
    if (WebVibrationAvailable()) {
        Device::SetVibrationHook([] { WebVibrate(); });
        vibrationHook_ = true;
        return true;
    }
    if (!haptic_ && SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (!haptic) continue;
            // Rumble must be initialised before SDL_HapticRumblePlay works. A device that fails
            // either test is closed and the search moves on, as haptic_ is still null.
            if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                haptic_ = haptic;
                Log::Debug("input", std::string("[vibration] ") + (SDL_HapticName(i) ? SDL_HapticName(i) : "rumble"));
            } else {
                SDL_HapticClose(haptic);
            }
        }
    }
    if (!haptic_) return false;
    SDL_Haptic* haptic = static_cast<SDL_Haptic*>(haptic_);
    // Captures the handle by value rather than `this`; it stays valid until the destructor, which
    // removes the hook first. A failed buzz is only logged.
    Device::SetVibrationHook([haptic] {
        if (SDL_HapticRumblePlay(haptic, 0.75f, kVibrationMs) != 0)
            Log::Debug("input", std::string("[vibration] ") + SDL_GetError());
    });
    vibrationHook_ = true;
    return true;
}

} // namespace rb::sdl

namespace rb {
namespace {

class WindowInput final : public InputBackend {
public:
    explicit WindowInput(glm::vec2 logicalSize) {
        // The window's renderer has a logical size, so SDL already reports
        // mouse and finger positions in logical pixels.
        input_.SetMapping(sdl::ScreenMapping::ForLogicalRenderer(logicalSize));
        // Both results are ignored: a device without a sensor or a rumble motor still gets its
        // other input.
        input_.OpenAccelerometer();
        input_.OpenVibration();
    }
    void Poll() override { input_.Poll(); }
    void Sync() override { input_.Sync(); }
    // With a null event SDL leaves what it finds in the queue, so the next Poll still sees it.
    // Seconds are cut to whole milliseconds: 0.0169 waits 16 ms at most, and anything below 0.001
    // returns at once.
    void WaitForEvent(double seconds) override {
        const int ms = int(seconds * 1000.0);
        if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    }

private:
    sdl::SdlInput input_;
};

} // namespace

std::unique_ptr<InputBackend> CreateWindowInput(glm::vec2 logicalSize) {
    return std::make_unique<WindowInput>(logicalSize);
}

} // namespace rb
