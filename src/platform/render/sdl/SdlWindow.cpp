/*
 * Opens an SDL window with its renderer and serves as the on-screen render backend. Open sets up
 * the video subsystem, the window and the renderer in that order, undoing the earlier steps when a
 * later one fails, and the destructor takes them down in reverse. Drawing comes from SdlRenderer;
 * the code here presents the frame and maps window coordinates to screen points. An event watch
 * sets damaged_ when the picture may have to be shown again, and TakeDamage hands that flag on
 * once.
 */
#include "sdl/SdlWindow.h"

#include <algorithm>

#include "platform/scene/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace rb {
namespace {
SdlWindow* g_window = nullptr;
} // namespace

glm::ivec2 SdlWindow::DefaultSize(glm::ivec2 logical, int usableDisplayHeight) {
    // Also keeps the division by logical.y below from dividing by zero.
    if (logical.x <= 0 || logical.y <= 0) return {405, 720};
    int h = 720;
    // With 800 usable pixels h is 800 * 85 / 100 = 680, and a 720 x 1280 screen gets the width 680
    // * 720 / 1280 = 382, rounded down. A usable height of 0 means unknown and leaves h at 720.
    if (usableDisplayHeight > 0) h = std::clamp(usableDisplayHeight * 85 / 100, 240, h);
    return {std::max(1, h * logical.x / logical.y), h};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("render", std::string("[window] no video device: ") + SDL_GetError());
        return nullptr;
    }
    const glm::ivec2 logical{options.logicalWidth, options.logicalHeight};
    glm::ivec2 size{options.width, options.height};
    if (size.x <= 0 || size.y <= 0) {
        SDL_Rect usable{};
        // A failed query becomes 0, which DefaultSize takes as no known limit.
        const int h = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? usable.h : 0;
        size = DefaultSize(logical, h);
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas (the whole page); SDL follows its CSS size and
    // gives it device pixels underneath.
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS && cssW > 0 && cssH > 0)
        size = {int(cssW), int(cssH)};
    flags |= SDL_WINDOW_RESIZABLE;
#endif
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.x, size.y, flags);
    if (!window) {
        Log::Error("render", std::string("[window] cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (!renderer) {
        Log::Debug("render", std::string("[window] no accelerated renderer (") + SDL_GetError() +
                                 "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error("render", std::string("[window] cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on SDL scales and letter-boxes drawing given in logical units, whatever size the
    // window has.
    SDL_RenderSetLogicalSize(renderer, logical.x, logical.y);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, logical));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, glm::ivec2 logical)
    : SdlRenderer(renderer, logical), window_(window) {
    g_window = this;
    // SDL keeps this raw pointer, so the destructor must remove the watch with the same function
    // and pointer.
    SDL_AddEventWatch(&SdlWindow::WatchEvents, this);
}

SdlWindow::~SdlWindow() {
    // The watch goes first, so that no event reaches an object being torn down.
    SDL_DelEventWatch(&SdlWindow::WatchEvents, this);
    // If a later window has taken over g_window, it stays current.
    if (g_window == this) g_window = nullptr;
    // The renderer must go before its window; the base destructor runs after SDL_DestroyWindow,
    // too late for that.
    DestroyRenderer();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlWindow* SdlWindow::Current() { return g_window; }

float SdlWindow::PixelDensity() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(Handle(), &w, &h) != 0 || w <= 0 || h <= 0) return 1;
    const glm::ivec2 s = Size();
    // The smaller ratio wins because the whole screen has to fit: 1080 x 2400 output pixels for
    // 720 x 1280 give min(1.5, 1.875) = 1.5.
    return std::max(0.25f, std::min(float(w) / float(s.x), float(h) / float(s.y)));
}

glm::vec2 SdlWindow::WindowToScreen(glm::vec2 p) const {
    int w = 0, h = 0;
    // Window units, not output pixels, because p is in window units; the two differ on HiDPI
    // displays.
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::Fit(glm::vec2(Size()), glm::vec2(float(w), float(h))).OutputToScreen(p);
}

void SdlWindow::EndFrame() { SDL_RenderPresent(Handle()); }

// Runs where the event is queued (the main thread's event pump).
int SdlWindow::WatchEvents(void* self, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                static_cast<SdlWindow*>(self)->damaged_ = true;
                break;
            default: break;
        }
    } else if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        static_cast<SdlWindow*>(self)->damaged_ = true;
    }
    // SDL ignores the result of an event watch, so 0 does not drop the event.
    return 0;
}

bool SdlWindow::TakeDamage() {
    // damaged_ starts out true, so the first call reports damage even before any event.
    bool damaged = damaged_;
    damaged_ = false;
    return damaged;
}

double SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports an unknown rate as 0; that and rates outside 20 to 500 fall back to 60, so a
    // caller can divide by the result.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 20 &&
        mode.refresh_rate <= 500)
        return double(mode.refresh_rate);
    return 60.0;
}

std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options) { return SdlWindow::Open(options); }

} // namespace rb
