#pragma once
// Layers that lie over every scene and canvas: the ad SDK's banners and
// screens, a debug overlay. An overlay registers itself once; the renderer
// draws the overlays after the UI, in the order they registered, and the
// pointer dispatch offers each press to them (last registered first) before
// the UI and the world. A press an overlay takes, with its drag and release,
// reaches nothing else; while one covers the screen, key shortcuts of the
// UI stay silent too.
//
//   struct Debug : ScreenOverlay { ... };
//   Debug debug;
//   ScreenOverlay::Add(&debug);   // ... ScreenOverlay::Remove(&debug);
#include <vector>

#include <glm/glm.hpp>

namespace rb {

class DrawContext;

class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;

    // Draws over the finished frame; `screen` is the logical screen size.
    virtual void Draw(DrawContext& context, glm::ivec2 screen) = 0;
    // Whether the press at this screen point (pixels from the bottom-left
    // corner) is the overlay's.
    virtual bool TakesPress(glm::vec2 /*screen*/) { return false; }
    // Whether it covers the whole screen now; keys then reach nothing below.
    virtual bool CoversScreen() { return false; }

    static void Add(ScreenOverlay* overlay);     // twice is once
    static void Remove(ScreenOverlay* overlay);  // unknown: nothing
    static const std::vector<ScreenOverlay*>& All();
};

} // namespace rb
