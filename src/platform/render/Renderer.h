#pragma once
// The render system (World Render phase). Each frame it lays out every canvas
// (screen rects, hit-test order; see Canvas) and, unless drawing is switched
// off, draws the frame:
//   1. every enabled camera, by depth: clear its viewport, then the world
//      drawables on its layers sorted by sorting layer, sorting order and
//      distance (far first);
//   2. every screen-space canvas, by sorting order: its UI tree in hierarchy
//      order (children after parents, later siblings on top);
//   3. the screen overlays (ScreenOverlay: the ad SDK's banners and screens).
// The same frame goes to a window or to the headless surface.
//
//   Renderer renderer(*backend);
//   world.AddSystem(&renderer);
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Fonts.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteCache.h"
#include "platform/scene/World.h"

namespace rb {

class Renderer final : public WorldSystem {
public:
    explicit Renderer(RenderBackend& backend, std::unique_ptr<Fonts> fonts = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(World& world) override;
    void OnSceneLoaded(World& world) override;  // prepares the scene while drawing is on
    void OnSceneUnloaded(World& world) override;

    // Makes the textures and opens the fonts that drawing the world would
    // need, by drawing it all into nothing: the sprites of every object,
    // hidden and off-screen ones included, and the texts that show (hidden
    // texts follow after the next frames' drawing, a few a frame). A scene
    // pays for them while it loads, not when an object first shows (sprites
    // are kept for the process, so a scene loaded again pays almost nothing).
    void Prepare(World& world);
    // With `spread` on, a scene's load only lists what Prepare would make;
    // PrepareFor makes it a piece at a time (a page's start makes its first
    // scene so, one animation frame at a time behind its loading bar). What a
    // frame draws before then is made as it is drawn, as always.
    void SpreadScenePreparation(bool spread) { spreadScene_ = spread; }
    // Makes what the loaded scene still needs within about `budget`; true when
    // nothing is left.
    bool PrepareFor(std::chrono::microseconds budget);
    // The same for one object shown for the first time (a level made on demand).
    void OnObjectUnfolded(World& world, GameObject& object) override;
    // Sprites made after the next frames' drawing, within the same small
    // budget as the hidden texts (sprites are kept for the process).
    void PrepareAhead(World& world, const std::vector<std::string>& sprites) override;
    size_t SpritesAhead() const { return ahead_.size() - aheadNext_; }

    // Draws the world as it stands (without showing it) and reads the pixels back.
    bool Capture(World& world, Image& out);
    // Headless runs may skip drawing between screenshots; layout still runs.
    void SetDrawing(bool on) { drawing_ = on; }
    bool Drawing() const { return drawing_; }

    RenderBackend& Backend() { return backend_; }
    SpriteCache& Sprites() { return sprites_; }
    Fonts& TextFonts() { return *fonts_; }
    // The renderer created last and still alive (screenshots use it), or null.
    static Renderer* Current();

    struct FrameStats {
        int worldDrawn = 0;  // world drawables drawn, all cameras
        int uiDrawn = 0;     // UI drawables drawn
        int drawCalls = 0;
    };
    const FrameStats& LastFrame() const { return stats_; }

    // Sorting layers by name, back to front. Default: Background, Default,
    // Foreground, UILayer, Drag, DragLayer, UI. An unknown name is logged once
    // and sorts as "Default".
    static void SetSortingLayers(std::vector<std::string> names);
    static const std::vector<std::string>& SortingLayers();
    static int SortingLayerIndex(std::string_view name);

    // World drawables call these from OnEnable / OnDisable.
    static void Track(WorldDrawable* drawable);
    static void Untrack(WorldDrawable* drawable);

private:
    void DrawFrame(World& world);
    void PrepareTree(const std::vector<GameObject*>& roots, bool spread = false);
    void PrepareIdle(const World& world);

    RenderBackend& backend_;
    std::unique_ptr<Fonts> fonts_;
    SpriteCache sprites_;
    bool drawing_ = true;
    FrameStats stats_;
    Renderer* previous_ = nullptr;
    struct Item {
        WorldDrawable* drawable;
        int layer, order;
        float depth;
        uint32_t id;
        uint64_t sequence;
    };
    std::vector<Item> items_;
    std::vector<Ref<Component>> idle_;  // hidden texts still to prepare, in tree order
    size_t idleNext_ = 0;
    bool spreadScene_ = false;
    std::vector<Ref<Component>> scene_;  // shown drawables of the loaded scene still to prepare (spread)
    size_t sceneNext_ = 0;
    std::vector<std::string> ahead_;  // sprites asked for ahead, still to make
    size_t aheadNext_ = 0;
};

} // namespace rb
