#pragma once
// The SDL2 side of input: translates SDL events into InputEvents and feeds
// them to Input. No SDL types leak out of here.
//
// Positions become logical screen pixels (origin bottom-left, y up): through
// the renderer's own window-to-screen mapping when it gives one
// (RenderBackend::WindowToScreen), else by fitting the logical screen into
// the window (centred, proportions kept). When the renderer letterboxes with
// SDL_RenderSetLogicalSize instead, SDL already hands mouse events over in
// logical pixels and finger events normalised to the logical viewport. Mouse events SDL synthesises from fingers, and finger events
// it synthesises from the mouse, are dropped: each hand arrives once.
// The device back key (SDL's AC_BACK) arrives as Escape.
#include <functional>

#include <glm/glm.hpp>

#include "platform/input/InputEvents.h"

union SDL_Event;
struct SDL_Window;

namespace rb::sdl {

struct ScreenMapping {
    glm::vec2 logicalSize{720, 1280};
    glm::vec2 windowSize{720, 1280};     // SDL window coordinates
    bool eventsInLogicalPixels = false;  // the renderer's logical size converts them
    // Window coordinates (origin top-left) to screen pixels; the letterbox fit when empty.
    std::function<glm::vec2(glm::vec2)> windowToScreen;

    // For a window whose renderer has a logical size: SDL then reports mouse
    // and finger positions in logical pixels already (letter-box removed).
    static ScreenMapping ForLogicalRenderer(glm::vec2 logicalSize) { return {logicalSize, logicalSize, true, {}}; }

    // SDL mouse coordinates / normalised finger coordinates -> logical pixels.
    glm::vec2 FromWindow(glm::vec2 window) const;
    glm::vec2 FromNormalised(glm::vec2 normalised) const;
};

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Without a window the mapping's windowSize stays as set; with one it
    // follows the window's size at every Poll.
    void SetMapping(const ScreenMapping& mapping);
    void SetWindow(SDL_Window* window) { window_ = window; }
    const ScreenMapping& Mapping() const { return mapping_; }

    // True (with `out` filled) when the event is input; false for the rest.
    bool Translate(const SDL_Event& event, InputEvent& out) const;
    // Drains SDL's queue: input goes to Input::Feed, everything else to `other`.
    void Poll(const std::function<void(const SDL_Event&)>& other = {});
    // Once per frame: raises or lowers text input (the on-screen keyboard)
    // as Input::TextInputActive asks.
    void Sync();
    // Opens the device's accelerometer, if it has one; false otherwise.
    bool OpenAccelerometer();
    // Makes Device::Vibrate rumble: the first haptic device that can rumble
    // (SDL), or in the web build the browser's vibration call; false (and
    // Device::Vibrate only logs) when there is neither. Undone on destruction.
    bool OpenVibration();

private:
    ScreenMapping mapping_;
    SDL_Window* window_ = nullptr;
    void* accelerometer_ = nullptr;  // SDL_Sensor
    int accelerometerId_ = -1;
    void* haptic_ = nullptr;         // SDL_Haptic
    bool vibrationHook_ = false;
    bool textInput_ = true;          // SDL starts with text input on
    bool textSynced_ = false;
};

} // namespace rb::sdl
