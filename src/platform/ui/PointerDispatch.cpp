/*
 * Routes a pointer press to one of three takers, asked in this order: screen overlays, the UI,
 * then the world object drawn topmost under the pointer. BeforeUpdate does the routing; the choice
 * made on the down frame holds for drags and the release, so a press that starts on one taker does
 * not move to another. World objects get OnPointerDown, OnPointerDrag and OnPointerUp on their
 * components, while other code can read the same press through the static Press(). A registry
 * links a World to its dispatch for that lookup.
 */
#include "platform/ui/PointerDispatch.h"

#include "platform/ui/UiButton.h"

#include <algorithm>
#include <vector>

#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/scene/GameObject.h"

namespace rb {
namespace {

std::vector<std::pair<const World*, PointerDispatch*>>& Registry() {
    static std::vector<std::pair<const World*, PointerDispatch*>> all;
    return all;
}

// Sibling indices from the root down; a later object in a depth-first walk compares greater.
std::vector<int> HierarchyPath(const GameObject& object, const World& world) {
    std::vector<int> path;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (o->Parent()) {
            path.push_back(o->SiblingIndex());
        } else {
            const auto& roots = world.Roots();
            // A root has no parent to index it, so its place in the world's root list starts the
            // path.
            path.push_back(int(std::find(roots.begin(), roots.end(), o) - roots.begin()));
        }
    }
    std::reverse(path.begin(), path.end());
    return path;
}

struct Candidate {
    GameObject* object = nullptr;
    int layer = 0;   // sorting layer's place in the drawing order
    int order = 0;
    float z = 0;
    std::vector<int> path;
};

// Depth first, the object's own components before its children; disabled drawables and inactive
// children are passed over.
WorldDrawable* DrawableOf(const GameObject& object) {
    for (auto& c : object.Components())
        if (auto* d = dynamic_cast<WorldDrawable*>(c.get()); d && c->IsActiveAndEnabled()) return d;
    for (GameObject* child : object.Children())
        if (child->ActiveInHierarchy())
            if (WorldDrawable* d = DrawableOf(*child)) return d;
    return nullptr;
}

// Layer and order may come from a child's drawable, but z is the object's own. With no drawable it
// sorts in "Default" at order 0.
Candidate Describe(GameObject& object, const World& world) {
    Candidate c;
    c.object = &object;
    c.z = object.Position().z;
    if (WorldDrawable* drawn = DrawableOf(object)) {
        c.layer = drawn->SortingLayerIndex();
        c.order = drawn->SortingOrderValue();
    } else {
        c.layer = Renderer::SortingLayerIndex("Default");
    }
    c.path = HierarchyPath(object, world);
    return c;
}

// Is `a` drawn over `b`?
bool OnTop(const Candidate& a, const Candidate& b) {
    // The first difference decides: layer 1, order 0 lies over layer 0, order 50.
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    // The smaller z is on top.
    if (a.z != b.z) return a.z < b.z;
    // Paths compare element by element: {0,2} beats {0,1,5}, and a child {0,2,0} beats its parent
    // {0,2}.
    return a.path > b.path;
}

template <class Call>
void CallAll(GameObject* object, Call call) {
    if (!object) return;
    // Collected first because a call may change the object's component list; the check before each
    // call skips those gone or disabled by then.
    std::vector<Ref<Component>> components;
    for (auto& c : object->Components()) components.emplace_back(c.get());
    for (auto& ref : components)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) call(*c);
}

} // namespace

PointerDispatch::PointerDispatch(World& world) : world_(world) {
    world.AddSystem(this);
    Registry().emplace_back(&world, this);
}

PointerDispatch::~PointerDispatch() {
    world_.RemoveSystem(this);
    std::erase_if(Registry(), [this](auto& entry) { return entry.second == this; });
}

PointerDispatch* PointerDispatch::Of(const World& world) {
    for (auto& [w, d] : Registry())
        if (w == &world) return d;
    return nullptr;
}

const PressRecord& PointerDispatch::Press() {
    static const PressRecord nothing;
    World* world = World::CurrentOrNull();
    const PointerDispatch* dispatch = world ? Of(*world) : nullptr;
    return dispatch ? dispatch->record_ : nothing;
}

GameObject* PointerDispatch::PickAt(World& world, glm::vec2 screen) {
    Camera* camera = Camera::Main();
    if (!camera || !Physics2D::Of(world)) return nullptr;
    glm::vec3 point = camera->ScreenToWorld(screen);
    Candidate best;
    for (Collider2D* collider : Physics2D::OverlapPointAll({point.x, point.y})) {
        GameObject* object = &collider->Owner();
        // An object with several colliders can turn up again; the current best need not be
        // described twice.
        if (!object || object == best.object) continue;
        Candidate c = Describe(*object, world);
        if (!best.object || OnTop(c, best)) best = std::move(c);
    }
    return best.object;
}

void PointerDispatch::BeforeUpdate(World& world) {
    Input::BeginFrame();
    // Screen overlays lie over everything: a press one takes (and its drag
    // and release) reaches neither the UI nor the world.
    if (Input::PointerDown()) {
        const glm::vec2 p = Input::PointerPosition();
        // Decided afresh at each press. Overlays are asked from the last in the list back,
        // stopping at the first that takes it.
        overlayTookPress_ = false;
        const auto& overlays = ScreenOverlay::All();
        for (auto it = overlays.rbegin(); it != overlays.rend() && !overlayTookPress_; ++it)
            overlayTookPress_ = (*it)->TakesPress(p);
    }
    if (overlayTookPress_) {
        pressTaken_ = true;
        if (Input::PointerDown()) pressed_.Reset();
        Publish();
        // Cleared only after Publish, so the release frame still reads as taken, and the return
        // keeps that release from the UI and the world.
        if (Input::PointerUp() || !Input::PointerHeld()) overlayTookPress_ = false;
        return;
    }
    bool uiHasPress = ui_.Process(world);
    pressTaken_ = uiHasPress;
    // Keys click the buttons they are shortcuts of, unless an overlay covers them.
    if (Input::AnyKeyDown()) {
        const auto& overlays = ScreenOverlay::All();
        if (std::none_of(overlays.begin(), overlays.end(), [](ScreenOverlay* o) { return o->CoversScreen(); }))
            UiButton::PressShortcuts(world);
    }

    // A press the UI has leaves this null, so its drag and release reach no world object.
    if (Input::PointerDown()) pressed_ = uiHasPress ? nullptr : PickAt(world, Input::PointerPosition());
    // Published before the calls, so a pressed component reads the same press.
    Publish();
    if (Input::PointerDown()) {
        CallAll(pressed_.Get(), [](Component& c) { c.OnPointerDown(); });
    } else if (Input::PointerHeld()) {
        CallAll(pressed_.Get(), [](Component& c) { c.OnPointerDrag(); });
    }
    // Not an else branch: a press and release within one frame gives both OnPointerDown and
    // OnPointerUp.
    if (Input::PointerUp() && pressed_) {
        GameObject* released = pressed_.Get();
        // Emptied before the calls, so pressed_ no longer holds the object while OnPointerUp runs;
        // the published hit still does.
        pressed_.Reset();
        CallAll(released, [](Component& c) { c.OnPointerUp(); });
    }
}

void PointerDispatch::Publish() {
    PressRecord& r = record_;
    r.down = Input::PointerDown();
    r.held = Input::PointerHeld();
    r.up = Input::PointerUp();
    r.taken = pressTaken_;
    r.screen = Input::PointerPosition();
    r.delta = Input::PointerDelta();
    const Camera* camera = Camera::Main();
    // Without a main camera the screen position stands in for the world one.
    r.world = camera ? camera->ScreenToWorld(r.screen) : glm::vec3(r.screen, 0);
    r.world.z = 0;
    // The hit stays what the press went down on, through its up frame.
    if (r.down) r.hit = pressed_.Get();
    else if (!r.held && !r.up) r.hit.Reset();
}

void PointerDispatch::OnSceneUnloaded(World&) {
    // Drops the held press, so a drag begun in the old scene sends nothing to objects of the next.
    pressed_.Reset();
    pressTaken_ = false;
    record_ = PressRecord{};
    ui_.Reset();
}

} // namespace rb
