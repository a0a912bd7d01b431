/*
 * Draws a world frame by frame and makes textures and glyphs before they are needed. Render lays
 * out the canvases, then DrawFrame sorts and draws the tracked world drawables for each camera,
 * the UI items and the overlays; after EndFrame, PrepareIdle spends a little time on queued work.
 * Preparation runs the ordinary draw methods against a backend that ignores drawing but really
 * creates textures. Three queues feed it (hidden UI, spread scene, sprites ahead), each a vector
 * with a read index that is emptied once read to its end. The drawable list and the sorting layers
 * are shared by all renderers.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/UiText.h"
#include "platform/scene/Log.h"
#include "platform/services/Device.h"

namespace rb {
namespace {

// Head of a chain linked through previous_: a new renderer remembers the one before it and takes
// its place.
Renderer* g_active = nullptr;

// Back to front: a layer's position in this list is its sort key. The static sits inside the
// function so that it exists on first use, even during static initialisation.
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Background", "Default", "Foreground", "UILayer", "Drag", "DragLayer", "UI"};
    return layers;
}

// Holds the tracked drawables of every world together, so DrawFrame has to filter by world. A
// drawable's drawSlot_ is its index here, and -1 means it is not in the list.
std::vector<WorldDrawable*>& Drawables() {
    static std::vector<WorldDrawable*> list;
    return list;
}

// Draws nothing; textures go to the real backend. A pass through it makes
// what drawing needs.
class PrepareBackend final : public RenderBackend {
public:
    // Size and density questions go to the real backend, so a drawable makes the same choices here
    // as in a real frame. Only a reference is kept; the real backend must outlive the pass.
    explicit PrepareBackend(RenderBackend& real) : real_(real) {}
    glm::ivec2 Size() const override { return real_.Size(); }
    float PixelDensity() const override { return real_.PixelDensity(); }
    bool Headless() const override { return real_.Headless(); }
    glm::vec2 WindowToScreen(glm::vec2 p) const override { return real_.WindowToScreen(p); }
    TextureId CreateTexture(const Image& image) override { return real_.CreateTexture(image); }
    void DestroyTexture(TextureId texture) override { real_.DestroyTexture(texture); }
    glm::ivec2 TextureSize(TextureId texture) const override { return real_.TextureSize(texture); }
    void BeginFrame(bool) override {}
    void Clear(const ScreenRect&, const glm::vec4&) override {}
    void SetClip(const std::optional<ScreenRect>&) override {}
    void DrawQuad(TextureId, const glm::vec2[4], const glm::vec4&, const glm::vec4&) override {}
    void DrawTriangles(TextureId, const Vertex*, int, const int*, int) override {}
    void DrawNineSlice(TextureId, const glm::vec2[4], const float[4], const float[4], const float[4],
                       const float[4], const glm::vec4&) override {}
    void EndFrame() override {}
    bool ReadPixels(Image&) override { return false; }
    int DrawCalls() const override { return 0; }

private:
    RenderBackend& real_;
};

} // namespace

// Members are initialised in the order of their declaration, so fonts_ must stay declared before
// sprites_, which is given *fonts_. previous_ reads g_active before the body replaces it. Null
// fonts mean a default set.
Renderer::Renderer(RenderBackend& backend, std::unique_ptr<Fonts> fonts)
    : backend_(backend), fonts_(fonts ? std::move(fonts) : std::make_unique<Fonts>()), sprites_(backend, *fonts_),
      previous_(g_active) {
    g_active = this;
}

Renderer::~Renderer() {
    if (g_active == this) g_active = previous_;
}

Renderer* Renderer::Current() { return g_active; }

void Renderer::SetSortingLayers(std::vector<std::string> names) {
    // SortingLayerIndex falls back to "Default" by calling itself, which ends only because the
    // name is always in the list. Given {"A", "B"}, the list becomes {"Default", "A", "B"} and A
    // sorts as 1.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Layers() = std::move(names);
}

const std::vector<std::string>& Renderer::SortingLayers() { return Layers(); }

int Renderer::SortingLayerIndex(std::string_view name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return int(i);
    // Insert reports true only the first time a name is seen, so a drawable asking every frame
    // does not fill the log.
    static std::set<std::string, std::less<>> logged;
    if (logged.insert(std::string(name)).second)
        Log::Error("render", "[sorting layer " + std::string(name) + "] unknown sorting layer; drawn as \"Default\"");
    return SortingLayerIndex("Default");
}

// Constant time both ways: the list is unordered (the draw order is sorted
// each frame), so a drawable leaves by taking the last one into its place.
void Renderer::Track(WorldDrawable* d) {
    static uint64_t sequence = 0;
    // Tracking twice changes nothing; the drawable keeps its slot and its sequence number.
    if (d->drawSlot_ >= 0) return;
    d->drawSlot_ = int(Drawables().size());
    d->drawSequence_ = ++sequence;
    Drawables().push_back(d);
}

void Renderer::Untrack(WorldDrawable* d) {
    std::vector<WorldDrawable*>& list = Drawables();
    const int slot = d->drawSlot_;
    if (slot < 0 || size_t(slot) >= list.size() || list[size_t(slot)] != d) return;
    // With A, B, C and A leaving slot 0, C moves to slot 0 and the end is dropped. If d is itself
    // the last one, the next line writes its old slot back, so the reset to -1 has to come last.
    list[size_t(slot)] = list.back();
    list[size_t(slot)]->drawSlot_ = slot;
    list.pop_back();
    d->drawSlot_ = -1;
}

void Renderer::Render(World& world) {
    const glm::ivec2 size = backend_.Size();
    if (Device::WindowWidth() != size.x || Device::WindowHeight() != size.y) Device::SetWindowSize(size.x, size.y);
    Canvas::LayoutAll(world);
    // Layout has already run at this point, so screen rects stay current even while drawing is
    // off.
    if (!drawing_) return;
    DrawFrame(world);
    backend_.EndFrame();
    if (idleNext_ < idle_.size() || aheadNext_ < ahead_.size()) PrepareIdle(world);
}

void Renderer::OnSceneUnloaded(World&) {
    // Both lists refer to components of the scene that is going away. The sprites in ahead_ are
    // plain ids and stay queued.
    idle_.clear();
    idleNext_ = 0;
    scene_.clear();
    sceneNext_ = 0;
}

// Hidden texts (a panel not shown yet) are made a few at a time after the
// frames' drawing, within a small budget, so that showing them costs nothing.
void Renderer::PrepareIdle(const World& world) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    PrepareBackend nothing(backend_);
    DrawContext context(nothing, sprites_, *fonts_);
    // A small budget, cut short in a frame that is long already (a level's
    // first frame): the frame ends within about 5 ms where it can. One item a
    // frame is always made, so the work ends however long the frames are.
    const auto end = std::min(start + std::chrono::microseconds(1500), world.FrameStarted() + std::chrono::microseconds(5000));
    bool first = true;
    // Both loops share this budget, and they call it only when an item is waiting, so the
    // guaranteed first turn is not wasted on an empty queue. In a frame that began 4.5 ms ago, end
    // lies 0.5 ms ahead rather than 1.5 ms.
    auto more = [&] {
        const bool go = first || Clock::now() < end;
        first = false;
        return go;
    };
    // Sprites asked for ahead first: they are what the next screen shows.
    while (aheadNext_ < ahead_.size() && more()) sprites_.Get(Sprite(ahead_[aheadNext_++]));
    if (aheadNext_ >= ahead_.size()) {
        ahead_.clear();
        aheadNext_ = 0;
    }
    while (idleNext_ < idle_.size() && more()) {
        Component* c = idle_[idleNext_++].Get();
        // The object may have been destroyed since it was queued; such an entry is dropped, though
        // it uses up a turn.
        if (!c || c->Owner().IsDestroyed()) continue;
        if (auto* d = dynamic_cast<UiDrawable*>(c))
            if (std::optional<UiNode> node = Canvas::NodeOf(c->Owner())) d->DrawUi(context, *node);
    }
    if (idleNext_ >= idle_.size()) {
        idle_.clear();
        idleNext_ = 0;
    }
}

void Renderer::PrepareAhead(World&, const std::vector<std::string>& sprites) {
    if (!drawing_) return;
    // Only the part of ahead_ from aheadNext_ on is searched, because the entries before it have
    // had their turn. A sprite already cached or already waiting is not queued again.
    for (const std::string& id : sprites)
        if (!sprites_.HasSprite(id) && std::find(ahead_.begin() + long(aheadNext_), ahead_.end(), id) == ahead_.end())
            ahead_.push_back(id);
}

void Renderer::OnSceneLoaded(World& world) {
    if (drawing_) PrepareTree(world.Roots(), spreadScene_);
}

// Leaves spread at its default, so an object shown in mid-play is made at once, even when scene
// loads are spread.
void Renderer::OnObjectUnfolded(World&, GameObject& object) {
    if (drawing_) PrepareTree({&object});
}

void Renderer::Prepare(World& world) { PrepareTree(world.Roots()); }

bool Renderer::PrepareFor(std::chrono::microseconds budget) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    if (sceneNext_ < scene_.size()) {
        PrepareBackend nothing(backend_);
        DrawContext context(nothing, sprites_, *fonts_);
        const std::vector<Camera*> cameras = Camera::All();
        std::optional<Camera::View> view;
        if (!cameras.empty()) view = cameras.front()->MakeView(backend_.Size());
        // The context points into the local optional, which therefore has to live as long as the
        // drawing below. Without a camera the view is null and world drawables are passed over.
        context.view = view ? &*view : nullptr;
        // At least one, so that every call moves on.
        do {
            Component* c = scene_[sceneNext_++].Get();
            if (!c || c->Owner().IsDestroyed()) continue;
            if (auto* d = dynamic_cast<WorldDrawable*>(c); d && context.view) d->DrawWorld(context);
            if (auto* d = dynamic_cast<UiDrawable*>(c))
                if (std::optional<UiNode> node = Canvas::NodeOf(c->Owner())) d->DrawUi(context, *node);
        } while (sceneNext_ < scene_.size() && Clock::now() - start < budget);
    }
    // An empty list gives true at once. The lists are reset only when everything is done, so the
    // index stays valid between calls.
    if (sceneNext_ < scene_.size()) return false;
    scene_.clear();
    sceneNext_ = 0;
    return true;
}

void Renderer::PrepareTree(const std::vector<GameObject*>& roots, bool spread) {
    PrepareBackend nothing(backend_);
    DrawContext context(nothing, sprites_, *fonts_);  // no bounds: everything counts as on screen
    const std::vector<Camera*> cameras = Camera::All();
    std::optional<Camera::View> view;
    if (!cameras.empty()) view = cameras.front()->MakeView(backend_.Size());
    context.view = view ? &*view : nullptr;
    // Once, while the scene loads: asking each component what it is is fine here.
    std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->Components()) {
            const bool shown = o->ActiveInHierarchy() && c->Enabled();
            // Objects with a rect are left out here just as DrawFrame leaves them out of the
            // camera passes.
            if (auto* d = dynamic_cast<WorldDrawable*>(c.get());
                d && context.view && !o->HasRect() && (shown || d->PrepareWhileHidden())) {
                if (spread) scene_.emplace_back(c.get());
                else d->DrawWorld(context);
            }
            if (auto* d = dynamic_cast<UiDrawable*>(c.get())) {
                if (shown || d->PrepareWhileHidden()) {
                    if (spread) scene_.emplace_back(c.get());
                    else if (std::optional<UiNode> node = Canvas::NodeOf(*o)) d->DrawUi(context, *node);
                } else {
                    idle_.emplace_back(c.get());  // later, across frames
                }
            }
        }
        // Children are pushed in reverse so that the first one is popped first. This keeps the
        // walk, and so the queues, in hierarchy order.
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(*it);
    }
}

// Works with drawing switched off too. EndFrame is not called, and the pixels are read straight
// after drawing.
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
        // On a 720 x 1280 screen, a clearing camera with viewport 0, 0, 720, 1280 sets covered,
        // and BeginFrame is told not to clear.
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
        const glm::vec3 forward = view.rotation * glm::vec3(0, 0, 1);
        items_.clear();
        for (WorldDrawable* d : Drawables()) {
            Component& c = d->DrawComponent();
            GameObject& owner = c.Owner();
            if (owner.GetWorld() != &world || owner.HasRect()) continue;
            const int layer = owner.Layer();
            // The mask is tested only for layers 0 to 31; on layer 5 the tested bit is 32. An
            // object on any other layer number is drawn by every camera.
            if (layer >= 0 && layer < 32 && !(camera->cullingMask & (1 << layer))) continue;
            // Distance along the camera's forward axis, not in a straight line, so objects on a
            // plane facing the camera tie and fall through to the id.
            const float depth = glm::dot(owner.Position() - view.position, forward);
            items_.push_back({d, d->SortingLayerIndex(), d->SortingOrderValue(), depth, owner.Id().index,
                              d->drawSequence_});
        }
        // The sequence number is unique to each tracking, so no two items compare equal and the
        // order cannot flicker between frames. With equal layer and order, depth 12 is drawn
        // before depth 5, and the nearer one ends on top.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.depth != b.depth) return a.depth > b.depth;
            if (a.id != b.id) return a.id < b.id;
            return a.sequence < b.sequence;
        });
        for (const Item& item : items_) item.drawable->DrawWorld(context);
        stats_.worldDrawn += int(items_.size());
    }

    // The view pointed into the camera loop and is gone by now; null also marks the drawing that
    // follows as not belonging to a camera.
    context.view = nullptr;
    const ScreenRect full{0, 0, float(screen.x), float(screen.y)};
    std::optional<ScreenRect> clip;
    backend_.SetClip(std::nullopt);
    for (const Canvas::DrawItem& item : Canvas::DrawItems()) {
        // clip mirrors what the backend was last told, starting from none, so SetClip is called
        // only when neighbouring items differ.
        if (item.node->clip != clip) {
            clip = item.node->clip;
            backend_.SetClip(clip);
        }
        context.bounds = clip ? *clip : full;
        item.drawable->DrawUi(context, *item.node);
        ++stats_.uiDrawn;
    }
    backend_.SetClip(std::nullopt);
    context.bounds = full;
    for (ScreenOverlay* overlay : ScreenOverlay::All()) overlay->Draw(context, screen);
    // Read after the overlays, so that their calls are counted too.
    stats_.drawCalls = backend_.DrawCalls();
}

} // namespace rb
