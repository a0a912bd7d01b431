#pragma once
// The desktop window: a portrait screen (720 x 1280 logical pixels) scaled to
// fit the display (405 x 720 by default), resizable, letter-boxed to keep the aspect
// (SDL_RenderSetLogicalSize), vsync, HiDPI aware. It is the RenderBackend of
// windowed runs; the SDL input adapter reads its handle.
#include <SDL.h>

#include "sdl/SdlRenderer.h"

namespace rb {

class SdlWindow final : public SdlRenderer {
public:
    // Null after a log line when there is no display (or SDL refuses).
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
    ~SdlWindow() override;

    float PixelDensity() const override;
    bool Headless() const override { return false; }
    // Window coordinates (SDL window units, origin top-left) to screen points.
    glm::vec2 WindowToScreen(glm::vec2 windowPoint) const override;
    void EndFrame() override;
    bool TakeDamage() override;
    double RefreshRate() const override;

    SDL_Window* WindowHandle() const { return window_; }
    // The window of the run, or null (headless).
    static SdlWindow* Current();

    // Default window size: the portrait screen 720 px high (405 x 720), or
    // 85% of the usable display height when that is smaller.
    static glm::ivec2 DefaultSize(glm::ivec2 logical, int usableDisplayHeight);

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, glm::ivec2 logical);
    static int WatchEvents(void* self, SDL_Event* event);
    SDL_Window* window_ = nullptr;
    bool damaged_ = true;
};

} // namespace rb
