#pragma once
// Where a window's input comes from (SDL in platform/input/sdl). Once a frame
// the engine polls it, which feeds the queued events to Input::Feed, and after
// the frame syncs it, which raises or lowers text input (the on-screen
// keyboard) as Input::TextInputActive asks.
//
//   auto input = CreateWindowInput({720, 1280});
//   input->Poll(); world.Step(dt); input->Sync();
#include <memory>

#include <glm/glm.hpp>

namespace rb {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void Poll() = 0;
    virtual void Sync() = 0;
    // Waits up to `seconds` for the next event (left queued for Poll), or
    // returns at once when one is waiting.
    virtual void WaitForEvent(double seconds) = 0;
};

// The input of the window whose renderer has a logical screen of
// `logicalSize` pixels; the device's accelerometer is opened when it has one,
// and Device::Vibrate rumbles it when it can.
std::unique_ptr<InputBackend> CreateWindowInput(glm::vec2 logicalSize);

} // namespace rb
