/*
 * Draws one frame: world objects through each camera, then canvas items, then the ad layer on top.
 * Drawables add themselves to a shared list through Track, and DrawFrame filters and sorts that
 * list anew for each camera. Render and Capture both lay out the canvases before they call
 * DrawFrame, since the UI pass reads its items from that layout. The sorting layers, the drawable
 * list and the active renderer are shared by all Renderer objects.
 */
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/AdSdk.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/UiText.h"

namespace rb {
namespace {

Renderer* g_active = nullptr;

// Built on first use, so a caller that runs during static initialisation still finds the list
// ready. A layer's position is its draw rank: "Background" is 0 and is drawn first, "UI" is 6 and
// is drawn last.
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Background", "Default", "Foreground", "UILayer", "Drag", "DragLayer", "UI"};
    return layers;
}

// Plain pointers that own nothing: a drawable has to be untracked before it dies, or the next
// frame would follow a dangling pointer.
std::vector<WorldDrawable*>& Drawables() {
    static std::vector<WorldDrawable*> list;
    return list;
}

// --- the ad SDK's layer: banners and the full-screen overlay, over everything ---

void FillAdRect(DrawContext& ctx, const AdRect& r, const glm::vec4& color) {
    const glm::vec2 c[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    ctx.DrawQuad(c, color);
}

// The text is rasterised at size times density and drawn at 1 / density, which keeps it sharp
// without changing its layout size: size 30 at density 2 gives a 60 pixel font drawn at half
// scale. The wrap width is scaled the same way because it is measured in raster pixels.
void DrawAdText(DrawContext& ctx, const std::string& text, const AdRect& box, int size, const glm::vec4& color,
                bool bold = false) {
    if (text.empty()) return;
    TextStyle style;
    style.pixelSize = std::max(1, int(std::lround(float(size) * ctx.density)));
    style.bold = bold;
    style.horizontal = 1;
    style.wrapWidth = int(box.w * ctx.density);
    const TextTexture& tex = ctx.sprites.Text(text, style, color);
    DrawAlignedText(ctx, tex, TextAlignment::MiddleCenter, {box.x, box.y}, {box.x + box.w, box.y + box.h},
                    1.0f / ctx.density, color, [](glm::vec2 p) { return p; });
}

void DrawAdLayer(DrawContext& ctx, glm::ivec2 screen) {
    const glm::vec4 white{1, 1, 1, 1};
    for (const AdBannerDraw& banner : AdSdk::Banners()) {
        FillAdRect(ctx, banner.rect, {0.93f, 0.93f, 0.90f, 1});
        // The label takes 40% of the banner's height, capped at 26: a height of 50 gives 20, a
        // height of 90 would give 36 and is cut to 26.
        DrawAdText(ctx, banner.label, banner.rect, int(std::min(26.0f, banner.rect.h * 0.4f)), {0.2f, 0.2f, 0.2f, 1});
    }
    const AdOverlay overlay = AdSdk::Overlay();
    if (!overlay.Visible()) return;
    const float w = float(screen.x), h = float(screen.y);
    FillAdRect(ctx, {0, 0, w, h}, {0.07f, 0.07f, 0.1f, 0.96f});
    DrawAdText(ctx, overlay.title, {40, h * 0.68f, w - 80, 120}, 48, white, true);
    std::string body;
    for (const std::string& line : overlay.lines) body += (body.empty() ? "" : "\n") + line;
    DrawAdText(ctx, body, {40, h * 0.36f, w - 80, h * 0.3f}, 28, {0.85f, 0.85f, 0.85f, 1});
    if (overlay.kind == AdOverlayKind::FullScreenAd && !overlay.finished)
        DrawAdText(ctx, std::to_string(overlay.CountdownSeconds()), {w - 120, h - 110, 90, 90}, 44, white, true);
    for (const AdOverlayButton& button : overlay.buttons) {
        FillAdRect(ctx, button.rect, {0.26f, 0.63f, 0.28f, 1});
        DrawAdText(ctx, button.label, button.rect, 30, white, true);
    }
}

} // namespace

// sprites_ is built from *fonts_, so fonts_ has to stay declared before it in the class. A null
// fonts argument gets a default Fonts. The renderer active until now is remembered, so the
// destructor can make it active again.
Renderer::Renderer(RenderBackend& backend, std::unique_ptr<Fonts> fonts)
    : backend_(backend), fonts_(fonts ? std::move(fonts) : std::make_unique<Fonts>()), sprites_(backend, *fonts_),
      previous_(g_active) {
    g_active = this;
}

Renderer::~Renderer() {
    if (g_active == this) g_active = previous_;
}

Renderer* Renderer::Active() { return g_active; }

void Renderer::SetSortingLayers(std::vector<std::string> names) {
    // "Default" must be in the list, because SortingLayerIndex falls back to it and would
    // otherwise call itself without end.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Layers() = std::move(names);
}

const std::vector<std::string>& Renderer::SortingLayers() { return Layers(); }

// An unknown name gets the index of "Default" and is logged once per name, not on every frame that
// asks for it.
int Renderer::SortingLayerIndex(std::string_view name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return int(i);
    static std::set<std::string, std::less<>> logged;
    if (logged.insert(std::string(name)).second)
        Log::Error("render", "[sorting layer " + std::string(name) + "] unknown sorting layer; drawn as \"Default\"");
    return SortingLayerIndex("Default");
}

// Nothing checks for duplicates: a drawable tracked twice is drawn twice, while a single Untrack
// removes both entries.
void Renderer::Track(WorldDrawable* d) { Drawables().push_back(d); }
void Renderer::Untrack(WorldDrawable* d) { std::erase(Drawables(), d); }

void Renderer::Render(World& world) {
    const glm::ivec2 size = backend_.Size();
    // The new size is stored before the layout runs, so layout code that asks Device for it gets
    // this frame's value.
    if (Device::WindowWidth() != size.x || Device::WindowHeight() != size.y) Device::SetWindowSize(size.x, size.y);
    Canvas::LayoutAll(world);
    // With drawing switched off the canvases are still laid out, so their rects stay current; only
    // the drawing and EndFrame are skipped.
    if (!drawing_) return;
    DrawFrame(world);
    backend_.EndFrame();
}

// Draws even when drawing_ is off, and reads the pixels back without calling EndFrame.
bool Renderer::Capture(World& world, Image& out) {
    Canvas::LayoutAll(world);
    DrawFrame(world);
    return backend_.ReadPixels(out);
}

void Renderer::DrawFrame(World& world) {
    stats_ = {};
    const glm::ivec2 screen = backend_.Size();
    const std::vector<Camera*> cameras = Camera::All();
    // A camera that clears the whole screen makes the black start redundant.
    bool covered = false;
    for (Camera* c : cameras) {
        const ScreenRect r = c->MakeView(screen).viewport;
        // One clearing camera has to span the screen by itself; two that clear half each do not
        // count, and the frame then starts with a clear.
        covered = covered || (c->clearScreen && r.x <= 0 && r.y <= 0 && r.w >= float(screen.x) && r.h >= float(screen.y));
    }
    backend_.BeginFrame(!covered);
    DrawContext context(backend_, sprites_, *fonts_);

    for (Camera* camera : cameras) {
        const Camera::View view = camera->MakeView(screen);
        if (view.viewport.Empty()) continue;
        if (camera->clearScreen) backend_.Clear(view.viewport, camera->backgroundColor);
        backend_.SetClip(view.viewport);
        context.view = &view;
        context.bounds = view.viewport;
        // Local +z is the viewing direction, so the dot product below gives the distance along the
        // view axis, not the straight-line distance.
        const glm::vec3 forward = view.rotation * glm::vec3(0, 0, 1);
        items_.clear();
        for (WorldDrawable* d : Drawables()) {
            Component& c = d->DrawComponent();
            GameObject& owner = c.Owner();
            // Objects that have a Rect are left out of the world pass, as are those of another
            // world.
            if (owner.GetWorld() != &world || owner.Rect()) continue;
            const int layer = owner.Layer();
            // The mask has 32 bits, so a layer outside 0 to 31 cannot be tested and passes
            // unfiltered. Layer 5 is drawn if bit 5 of the mask is set.
            if (layer >= 0 && layer < 32 && !(camera->cullingMask & (1 << layer))) continue;
            const float depth = glm::dot(owner.Position() - view.position, forward);
            items_.push_back({d, d->SortingLayerIndex(), d->SortingOrderValue(), depth, owner.Id().index});
        }
        // Layer decides first, then order, then depth with the farthest first so that nearer
        // objects cover it. The object index settles full ties; std::sort is not stable, and equal
        // items could otherwise swap places between frames.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.id < b.id;
        });
        for (const Item& item : items_) item.drawable->DrawWorld(context);
        stats_.worldDrawn += int(items_.size());
    }

    // World drawing is over: UI items are drawn without a camera view, and bounds becomes the
    // item's clip or the full screen.
    context.view = nullptr;
    const ScreenRect full{0, 0, float(screen.x), float(screen.y)};
    std::optional<ScreenRect> clip;
    backend_.SetClip(std::nullopt);
    for (const Canvas::DrawItem& item : Canvas::DrawItems()) {
        // The clip is sent only when it differs from the previous item's, so a run of items under
        // one mask sets it once. It starts out empty, matching the SetClip call above.
        if (item.node.clip != clip) {
            clip = item.node.clip;
            backend_.SetClip(clip);
        }
        context.bounds = clip ? *clip : full;
        item.drawable->DrawUi(context, item.node);
        ++stats_.uiDrawn;
    }
    // The last item's clip must be lifted, or the ads would be cut to it.
    backend_.SetClip(std::nullopt);
    context.bounds = full;
    DrawAdLayer(context, screen);
    stats_.drawCalls = backend_.DrawCalls();
}

} // namespace rb
