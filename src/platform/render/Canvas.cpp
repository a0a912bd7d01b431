/*
 * Turns the object tree under each root canvas into two flat lists, the drawables to draw and the
 * graphics to hit test, and keeps the objects' local positions in step with their rects. Parts and
 * canvases register as they are enabled; LayoutAll then picks the root canvases, sorts them and
 * has each walk its tree from the top, parents before children. What is remembered per object
 * lives in file-level tables indexed by object id and checked by generation, so a reused index
 * does not inherit old data. Stamps passed from parent to child tell which placements still hold.
 * NodeOf computes the same placement for one object on demand, without writing anything.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"
#include "platform/services/Localization.h"

namespace rb {
namespace {

// Enabled canvases in the order they were enabled, which is also the draw order between canvases
// of equal sortingOrder. A function-local static, so the list exists by the time the first canvas
// is enabled.
std::vector<Canvas*>& Tracked() {
    static std::vector<Canvas*> list;
    return list;
}
std::vector<Canvas::Element> g_elements;
// The items point to nodes inside g_placed, so that container must not move its entries while this
// list is in use.
std::vector<Canvas::DrawItem> g_items;

// The local position each UI object was given by the last layout, so a move
// made since can be told apart and turned into an anchored move.
struct Written {
    uint32_t generation = 0;
    glm::vec2 position{0};
    // Parent at the time of writing: a local position can only be compared with the recorded one
    // while both are relative to the same parent.
    ObjectId parent{};
};
std::vector<Written> g_written;

// Null when the object was never laid out, or when the record belongs to an earlier object that
// used the same index.
Written* WrittenFor(const GameObject& o) {
    const ObjectId id = o.Id();
    if (id.index >= g_written.size()) return nullptr;
    Written& w = g_written[id.index];
    return w.generation == id.generation ? &w : nullptr;
}

void Remember(const GameObject& o, glm::vec2 p) {
    const ObjectId id = o.Id();
    // Grows 64 entries past the need, so a run of new objects does not resize the table one by
    // one.
    if (id.index >= g_written.size()) g_written.resize(size_t(id.index) + 64);
    g_written[id.index] = {id.generation, p, o.Parent() ? o.Parent()->Id() : ObjectId{}};
}

// Where the last layout placed each UI object, and what it placed it from.
struct Placed {
    uint32_t generation = 0;  // of the object id; 0: never placed
    uint32_t revision = 0;    // the object's transform revision after the layout's own write
    uint64_t parentStamp = 0; // the placement of the parent it was placed in
    uint64_t stamp = 0;       // this placement; children compare it
    RectTransform rect;       // as laid out
    UiNode node;              // what its drawables are drawn with
};
// Kept for UI objects only (a deque: a placement stays where it is while
// more are added during a layout), found through the object's id.
std::deque<Placed> g_placed;
std::vector<uint32_t> g_placedOf;  // object index -> 1 + its entry, 0: none yet
// Shared by canvases and objects, so no two placements get the same stamp. Starts at 1 because 0
// means never placed.
uint64_t g_nextStamp = 1;

// Finds or makes the object's entry. The reference stays valid while other objects are added,
// which the recursion in LayoutPass depends on.
Placed& PlacedFor(const GameObject& o) {
    const ObjectId id = o.Id();
    if (id.index >= g_placedOf.size()) g_placedOf.resize(size_t(id.index) + 64, 0);
    uint32_t& entry = g_placedOf[id.index];
    if (entry == 0) {
        g_placed.emplace_back();
        entry = uint32_t(g_placed.size());
    }
    Placed& p = g_placed[entry - 1];
    // The index now belongs to another object: the entry is reset, and its zero stamp makes
    // StillPlaced fail, so the new object is placed afresh.
    if (p.generation != id.generation) p = Placed{id.generation};
    return p;
}

// True when the object can keep its node. A parent that is placed again takes a new stamp, so its
// children fail this test in turn and the change runs down the whole subtree, while untouched
// branches keep their results.
bool StillPlaced(const Placed& p, const GameObject& o, uint64_t parentStamp) {
    if (p.stamp == 0 || p.parentStamp != parentStamp || p.revision != o.TransformRevision()) return false;
    const RectTransform* rect = o.Rect();
    return !rect || *rect == p.rect;
}

// The UI parts of each object, in component order.
struct Part {
    Component* component;
    UiDrawable* drawable;  // null for a mask
    Ref<Graphic> graphic;  // hit tested, when `hit`
    Ref<GameObject> owner;
    bool hit;
    bool worldToo;         // drawn by the world too: UI only on UI objects
};
struct Parts {
    uint32_t generation = 0;
    std::vector<Part> list;
};
std::vector<Parts> g_parts;

// With `make` false this is a pure lookup that returns null for an object without parts. The
// pointer goes into a vector, so do not keep it across a call that may add another object's parts.
Parts* PartsFor(const GameObject& o, bool make) {
    const ObjectId id = o.Id();
    if (id.index >= g_parts.size()) {
        if (!make) return nullptr;
        g_parts.resize(size_t(id.index) + 64);
    }
    Parts& p = g_parts[id.index];
    if (p.generation != id.generation) {
        if (!make) return nullptr;
        p.generation = id.generation;
        p.list.clear();
    }
    return &p;
}

// Joining twice has no effect. The part goes in by its component's index, not by the time it
// joined, so disabling and enabling a component does not change what draws over what on the
// object.
void AddPart(Part part) {
    const GameObject& owner = part.component->Owner();
    Parts& parts = *PartsFor(owner, true);
    for (const Part& p : parts.list)
        if (p.component == part.component) return;
    const auto& components = owner.Components();
    auto indexOf = [&](const Component* c) {
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i].get() == c) return i;
        return components.size();
    };
    const size_t at = indexOf(part.component);
    auto it = parts.list.begin();
    while (it != parts.list.end() && indexOf(it->component) < at) ++it;
    parts.list.insert(it, part);
}

// The tolerance keeps float rounding from being taken for a move and added to anchoredPosition.
bool Differs(glm::vec2 a, glm::vec2 b) { return std::fabs(a.x - b.x) > 1e-4f || std::fabs(a.y - b.y) > 1e-4f; }

// How far the object's local position was moved away from its layout since
// the canvas last placed it:
//  - placed before under the same parent: by the change of its local position;
//  - moved to another parent: where it was put (SetParent keeping the world
//    position) wins, unless its local position was left as it was (anchors win);
//  - never placed: a local position it was given wins; (0, 0) means none.
glm::vec2 MovedSinceLayout(const GameObject& o, glm::vec2 layoutPivot) {
    const glm::vec2 local(o.LocalPosition());
    const ObjectId parent = o.Parent() ? o.Parent()->Id() : ObjectId{};
    if (const Written* w = WrittenFor(o)) {
        // For example, laid out at x = 10 and then set to 25 by code: the result is 15. Taking the
        // difference from the last written position, not from the new layout, lets a change of
        // anchors and a move in the same frame both count.
        if (w->parent == parent) return Differs(local, w->position) ? local - w->position : glm::vec2(0);
        // Measured from the new layout, so adding the result in Place gives exactly the local
        // position the object was put at.
        return Differs(local, w->position) ? local - layoutPivot : glm::vec2(0);
    }
    return local != glm::vec2(0) && Differs(local, layoutPivot) ? local - layoutPivot : glm::vec2(0);
}

// No other listed canvas sits above it (listed canvases are enabled and active).
bool IsRootCanvas(const Canvas& c) {
    for (const GameObject* p = c.Owner().Parent(); p; p = p->Parent())
        for (const Canvas* outer : Tracked())
            if (&outer->Owner() == p) return false;
    return true;
}

glm::mat4 Trs(glm::vec3 position, const glm::quat& rotation, glm::vec3 scale) {
    return glm::translate(glm::mat4(1), position) * glm::toMat4(rotation) * glm::scale(glm::mat4(1), scale);
}

// Transforms all four corners, since under a rotation any of them can be the outermost; the result
// is the axis-aligned box around the rotated rect.
ScreenRect Bounds(const glm::mat4& m, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pts[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const glm::vec2& p : pts) {
        const glm::vec4 s = m * glm::vec4(p, 0, 1);
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

glm::mat4 CanvasMatrix(float scale, glm::vec2 centre) {
    return glm::translate(glm::mat4(1), glm::vec3(centre, 0)) * glm::scale(glm::mat4(1), glm::vec3(scale, scale, 1));
}

// One object's transform and rect inside its parent's. `write` syncs its
// local position with its layout (the layout pass); otherwise read only.
// Whether an object lays out mirrored, its parent laying out `parentMirrored`.
bool MirroredIn(const GameObject& o, bool parentMirrored) {
    // Mirroring can only be switched off on the way down: below a rect with `keepDirection`
    // everything stays unmirrored.
    return parentMirrored && !(o.Rect() && o.Rect()->keepDirection);
}

// Used by the layout pass and by NodeOf, so both agree on where an object lies. Without `write`
// the object is left untouched, but a move made since the last layout still counts in the result.
void Place(GameObject& o, const glm::mat4 parentM, glm::vec2 pmin, glm::vec2 pmax, bool mirrored, bool write,
           glm::mat4& m, glm::vec2& rmin, glm::vec2& rmax) {
    if (const RectTransform* rt = std::as_const(o).Rect()) {
        if (rt->safeArea) {
            const SafeAreaRect safe = Device::SafeArea();
            if (safe.w > 0 && safe.h > 0) {
                // The safe area is in screen pixels and the parent rect in parent units, so its
                // corners go through the inverse matrix. The min and max of the two corners keep
                // the box in order if the parent's scale flips an axis.
                const glm::mat4 inv = glm::inverse(parentM);
                const glm::vec4 a = inv * glm::vec4(float(safe.x), float(safe.y), 0, 1);
                const glm::vec4 b = inv * glm::vec4(float(safe.x + safe.w), float(safe.y + safe.h), 0, 1);
                pmin = glm::max(pmin, glm::min(glm::vec2(a), glm::vec2(b)));
                pmax = glm::min(pmax, glm::max(glm::vec2(a), glm::vec2(b)));
                // When the parent rect and the safe area do not overlap, this gives a box of size
                // zero instead of one with negative size.
                pmax = glm::max(pmin, pmax);
            }
        }
        Canvas::ChildLayout layout = Canvas::LayoutChild(*rt, pmin, pmax, mirrored);
        const glm::vec2 moved = MovedSinceLayout(o, layout.pivotPosition);
        if (moved != glm::vec2(0)) {
            layout.pivotPosition += moved;
            // Stores the move in the anchors, so the next layout arrives at the same place by
            // itself. LayoutChild negates x when mirrored, so the sign is turned here: a move of
            // +15 on the screen is stored as -15.
            if (write) o.Rect()->anchoredPosition += mirrored ? glm::vec2(-moved.x, moved.y) : moved;
        }
        const glm::vec3 local{layout.pivotPosition, o.LocalPosition().z};
        if (write) {
            o.MarkLaidOut();
            o.SetLocalPosition(local);
            // Must record the same position that was just written; otherwise the next layout would
            // see a difference and apply it as a move.
            Remember(o, layout.pivotPosition);
        }
        m = parentM * Trs(local, o.LocalRotation(), o.LocalScale());
        rmin = layout.rectMin;
        rmax = layout.rectMax;
    } else {
        const glm::vec3 p = o.LocalPosition();
        m = parentM * Trs(p, o.LocalRotation(), o.LocalScale());
        // The parent's rect, expressed from this object's own origin. With a parent rect from -360
        // to 360 and the object at x = 100, children get -460 to 260, the same area when there is
        // no rotation or scale.
        rmin = pmin - glm::vec2(p);
        rmax = pmax - glm::vec2(p);
    }
}

// One walk over a canvas's tree, depth first. An object's parts are listed before its children's,
// so children draw on top.
struct LayoutPass {
    float canvasScale;
    int canvasOrder;

    // `placed` stays where it is while the children are visited (g_placed).
    void Visit(GameObject& o, Placed& placed, const std::optional<ScreenRect>& clip) {
        UiNode& node = placed.node;
        // Refreshed on each walk even when the placement is kept, because a mask further up can
        // come or go without moving this object.
        node.clip = clip;
        node.canvasScale = canvasScale;
        const bool mirrored = node.mirrored;
        std::optional<ScreenRect> childClip = clip;
        if (const Parts* parts = PartsFor(o, false)) {
            for (const Part& part : parts->list) {
                if (!part.drawable) {
                    // The mask narrows the clip for the children only; drawables on the mask's own
                    // object keep the clip they came with, whatever the component order.
                    childClip = clip ? clip->Intersect(node.screenRect) : node.screenRect;
                    continue;
                }
                // Without a rect, such a part is left to the world's drawing and does not appear
                // in the UI lists.
                if (part.worldToo && !std::as_const(o).Rect()) continue;
                g_items.push_back({part.drawable, &node});
                if (part.hit)
                    g_elements.push_back({part.owner, part.graphic, node.screenRect, clip, canvasOrder, part.drawable});
            }
        }
        const auto& children = o.Children();
        for (size_t i = 0; i < children.size(); ++i) {
            GameObject& child = *children[i];
            if (child.IsDestroyed()) continue;
            if (!child.ActiveInHierarchy()) {
                // Hidden UI is placed once, so that a move made in the frame
                // it is shown again counts from its layout.
                if (!WrittenFor(child))
                    PlaceHidden(child, node.toScreen, node.rectMin, node.rectMax, MirroredIn(child, mirrored));
                continue;
            }
            Placed& slot = PlacedFor(child);
            if (!StillPlaced(slot, child, placed.stamp)) {
                child.MarkLaidOut();
                UiNode& to = slot.node;
                to.mirrored = MirroredIn(child, mirrored);
                Place(child, node.toScreen, node.rectMin, node.rectMax, to.mirrored, true, to.toScreen, to.rectMin,
                      to.rectMax);
                to.screenRect = Bounds(to.toScreen, to.rectMin, to.rectMax);
                // Read after Place, whose own write to the local position must not look like a
                // change next time.
                slot.revision = child.TransformRevision();
                slot.parentStamp = placed.stamp;
                slot.stamp = g_nextStamp++;
                // Copied after Place too, because Place may have added a move to anchoredPosition;
                // an earlier copy would differ from the rect at the next layout and force another
                // placement.
                if (const RectTransform* rect = std::as_const(child).Rect()) slot.rect = *rect;
            }
            Visit(child, slot, childClip);
        }
    }

    // Places a hidden subtree all the way down without adding anything to the draw or hit lists.
    static void PlaceHidden(GameObject& o, const glm::mat4& parentM, glm::vec2 pmin, glm::vec2 pmax, bool mirrored) {
        glm::mat4 m;
        glm::vec2 rmin, rmax;
        Place(o, parentM, pmin, pmax, mirrored, true, m, rmin, rmax);
        o.MarkLaidOut();
        // Place records only objects with a rect. Without this record, a hidden object lacking one
        // would be placed again on each walk.
        if (!std::as_const(o).Rect()) Remember(o, glm::vec2(o.LocalPosition()));
        for (GameObject* child : o.Children())
            if (!child->IsDestroyed()) PlaceHidden(*child, m, rmin, rmax, MirroredIn(*child, mirrored));
    }
};

// Puts the canvas object at the canvas centre with the canvas scale, writing only on a real
// difference so a canvas already in place is left alone. Under a parent, small tolerances absorb
// the rounding of the world-space conversion.
void PlaceCanvasObject(GameObject& o, float scale, glm::vec2 centre) {
    const glm::vec3 center{centre, 0};
    if (!o.Parent()) {
        if (o.LocalPosition() != center) o.SetLocalPosition(center);
        if (o.LocalScale() != glm::vec3(scale, scale, 1)) o.SetLocalScale({scale, scale, 1});
        return;
    }
    if (glm::length(o.Position() - center) > 1e-3f) o.SetPosition(center);
    const glm::vec3 ps = o.Parent()->LossyScale();
    // Divides out the parent's scale so the world scale comes out as (scale, scale, 1): with scale
    // 2 under a parent scaled by 4, the local scale is 0.5. A zero parent scale is left out of the
    // division.
    const glm::vec3 want{ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, ps.z != 0 ? 1 / ps.z : 1};
    if (glm::length(o.LocalScale() - want) > 1e-5f) o.SetLocalScale(want);
}

} // namespace

// The root placement follows the screen, the scale and the safe area; a
// change of any places the whole tree again.
void Canvas::Layout(glm::vec2 screen, const SafeAreaRect& safe) {
    const Placement at = PlacementNow();
    const float scale = at.scale;
    const bool mirrored = Mirrored();
    GameObject& root = Owner();
    PlaceCanvasObject(root, scale, at.centre);
    if (layoutStamp_ == 0 || laidScreen_ != screen || laidScale_ != scale || !(laidSafe_ == safe) ||
        laidRevision_ != root.TransformRevision() || laidMirrored_ != mirrored || laidCentre_ != at.centre) {
        laidScreen_ = screen;
        laidCentre_ = at.centre;
        laidScale_ = scale;
        laidMirrored_ = mirrored;
        laidSafe_ = safe;
        // Taken after PlaceCanvasObject has run, so its own writes do not count as a change at the
        // next layout.
        laidRevision_ = root.TransformRevision();
        layoutStamp_ = g_nextStamp++;
    }
    laidSize_ = at.size;
    laidOrder_ = sortingOrder;
    Placed& placed = PlacedFor(root);
    UiNode& node = placed.node;
    node.toScreen = CanvasMatrix(scale, at.centre);
    node.rectMax = at.size * 0.5f;
    node.rectMin = -node.rectMax;
    node.screenRect = Bounds(node.toScreen, node.rectMin, node.rectMax);
    node.mirrored = mirrored;
    // The root takes the canvas's stamp, not a new one per walk. While the stamp stays, children
    // compare equal to it and keep their places.
    placed.stamp = layoutStamp_;
    LayoutPass pass{scale, sortingOrder};
    pass.Visit(root, placed, std::nullopt);
}

void Canvas::OnEnable() {
    Tracked().push_back(this);
    GameObject::NoteUiChange();
}
void Canvas::OnDisable() {
    std::erase(Tracked(), this);
    GameObject::NoteUiChange();
}

// Compares against what Layout recorded, without changing anything. A setting that Layout comes to
// depend on has to be recorded there and compared here, or LayoutAll may skip a layout that is
// needed.
bool Canvas::LaidOutFor(glm::vec2 screen, const SafeAreaRect& safe) const {
    const Placement at = PlacementNow();
    return layoutStamp_ != 0 && laidScreen_ == screen && laidScale_ == at.scale && laidSafe_ == safe &&
           laidRevision_ == Owner().TransformRevision() && laidMirrored_ == Mirrored() && laidCentre_ == at.centre &&
           laidSize_ == at.size && laidOrder_ == sortingOrder;
}

void Canvas::Join(Component& part, UiDrawable* drawable, Graphic* graphic) {
    // The type is asked once, at joining, and kept in the part, so the walk needs no cast.
    const bool alsoWorld = dynamic_cast<WorldDrawable*>(&part) != nullptr;
    AddPart({&part, drawable, graphic, &part.Owner(), graphic != nullptr, alsoWorld});
    GameObject::NoteUiChange();
}

void Canvas::JoinAsMask(Component& part) {
    // The null drawable is what marks the part as a mask for LayoutPass.
    AddPart({&part, nullptr, nullptr, &part.Owner(), false, false});
    GameObject::NoteUiChange();
}

void Canvas::Leave(Component& part) {
    GameObject::NoteUiChange();
    if (Parts* parts = PartsFor(part.Owner(), false))
        std::erase_if(parts->list, [&part](const Part& p) { return p.component == &part; });
}

// Any size that is zero or negative gives 1, which keeps the logarithms valid and the result fit
// to divide by. For a 1440 x 1280 screen against 720 x 1280, the ratios are 2 and 1: match 0 gives
// 2, match 1 gives 1, match 0.5 gives about 1.41, and `expand` gives 1.
float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match, bool expand) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    if (expand) return std::min(screen.x / reference.x, screen.y / reference.y);
    const float t = std::clamp(match, 0.f, 1.f);
    const float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * t);
}

bool Canvas::Mirrored() const { return mirrorRightToLeft && Localization::RightToLeft(); }

Canvas::Placement Canvas::PlacementNow() const {
    const glm::vec2 screen(Camera::ScreenSize());
    Placement at;
    if (worldScale > 0) {
        if (const Camera* camera = Camera::Main()) {
            const Camera::View view = camera->MakeView();
            const GameObject* parent = Owner().Parent();
            // The depth in p.z matters for the scale: under a perspective camera, the same canvas
            // gets smaller the farther away it stands. At 128 pixels per world unit, a worldScale
            // of 0.01 gives 1.28 pixels per canvas unit.
            const glm::vec3 p = view.Project(parent ? parent->Position() : glm::vec3(0));
            at.centre = glm::vec2(p);
            at.scale = view.PixelsPerUnit(p.z) * worldScale;
            if (at.scale > 0) {
                at.size = referenceResolution;
                return at;
            }
        }
    }
    // Also reached by a world canvas when there is no main camera or its scale is not positive; it
    // is then laid out as a screen canvas.
    at.centre = screen * 0.5f;
    at.scale = ScaleFor(screen, referenceResolution, matchWidthOrHeight, expand);
    at.size = screen / at.scale;
    return at;
}

float Canvas::Scale() const { return PlacementNow().scale; }

glm::vec2 Canvas::Size() const { return PlacementNow().size; }

// Example in x: parent -360 to 360, both anchors 0, pivot 0, anchored at 20, width 100. The pivot
// lands at -340 and the rect covers -340 to -240. Mirrored, the anchors and pivot become 1 and the
// offset -20, so the pivot lands at 340 and the rect covers 240 to 340.
Canvas::ChildLayout Canvas::LayoutChild(const RectTransform& rt, glm::vec2 pmin, glm::vec2 pmax, bool mirrored) {
    glm::vec2 anchorMin = rt.anchorMin, anchorMax = rt.anchorMax, pivot = rt.pivot, offset = rt.anchoredPosition;
    if (mirrored) {
        // Minimum and maximum trade places in the reflection, which keeps them in order: anchors 0
        // to 0.25 become 0.75 to 1.
        anchorMin.x = 1 - rt.anchorMax.x;
        anchorMax.x = 1 - rt.anchorMin.x;
        pivot.x = 1 - rt.pivot.x;
        offset.x = -offset.x;
    }
    const glm::vec2 psize = pmax - pmin;
    const glm::vec2 a0 = pmin + psize * anchorMin, a1 = pmin + psize * anchorMax;
    const glm::vec2 size = (a1 - a0) + rt.sizeDelta;
    ChildLayout out;
    out.pivotPosition = a0 + (a1 - a0) * pivot + offset;
    out.rectMin = -size * pivot;
    out.rectMax = size * (glm::vec2(1) - pivot);
    return out;
}

// Keeps climbing after a match, so the outermost enabled canvas wins, the one whose layout
// contains the object. If that canvas is on an inactive object the result is null, even when an
// inner one was found.
Canvas* Canvas::CanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) found = c;
    return found && found->IsActiveAndEnabled() ? found : nullptr;
}

float Canvas::ScaleOf(const GameObject& object) {
    const Canvas* c = CanvasOf(object);
    return c ? c->Scale() : 1;
}

std::optional<UiNode> Canvas::NodeOf(const GameObject& object) {
    Canvas* canvas = CanvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> chain;
    // Gathered from the object upwards and then walked in reverse, since each placement needs its
    // parent's. For the canvas object itself the chain is empty and the result is the whole canvas
    // rect.
    for (const GameObject* o = &object; o && o != &canvas->Owner(); o = o->Parent()) chain.push_back(o);
    const Placement at = canvas->PlacementNow();
    const float scale = at.scale;
    glm::mat4 m = CanvasMatrix(scale, at.centre);
    glm::vec2 rmin = -at.size * 0.5f, rmax = at.size * 0.5f;
    bool mirrored = canvas->Mirrored();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        glm::mat4 cm;
        glm::vec2 cmin, cmax;
        mirrored = MirroredIn(**it, mirrored);
        // The cast only satisfies Place's signature; with `write` false it does not modify the
        // object.
        Place(const_cast<GameObject&>(**it), m, rmin, rmax, mirrored, false, cm, cmin, cmax);
        m = cm, rmin = cmin, rmax = cmax;
    }
    UiNode node;
    node.toScreen = m;
    node.rectMin = rmin;
    node.rectMax = rmax;
    node.screenRect = Bounds(m, rmin, rmax);
    node.canvasScale = scale;
    node.mirrored = mirrored;
    return node;
}

ScreenRect Canvas::ScreenRectOf(const GameObject& object) {
    const std::optional<UiNode> node = NodeOf(object);
    return node ? node->screenRect : ScreenRect{};
}

const std::vector<Canvas::Element>& Canvas::Elements() { return g_elements; }
const std::vector<Canvas::DrawItem>& Canvas::DrawItems() { return g_items; }

namespace {
// What the last layout was made of: when none of it moved, its lists stand.
struct LastLayout {
    const World* world = nullptr;
    uint64_t uiRevision = 0;
    std::vector<Canvas*> canvases;
    uint64_t walks = 0;
};
LastLayout g_last;
} // namespace

uint64_t Canvas::LayoutsWalked() { return g_last.walks; }

void Canvas::LayoutAll(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Tracked())
        if (c->Owner().GetWorld() == &world && !c->Owner().IsDestroyed() && IsRootCanvas(*c)) canvases.push_back(c);
    // A stable sort, so canvases of equal order do not swap places from one layout to the next.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const glm::vec2 screen(Camera::ScreenSize());
    const SafeAreaRect safe = Device::SafeArea();
    // A still frame: nothing a layout reads changed since the last one (the
    // objects, their rects, the UI parts, the screen, each canvas's placement).
    if (g_last.world == &world && g_last.uiRevision == GameObject::UiRevision() && g_last.canvases == canvases &&
        std::all_of(canvases.begin(), canvases.end(), [&](const Canvas* c) { return c->LaidOutFor(screen, safe); }))
        return;
    // Both lists are rebuilt in full on a walk, even if a single object changed; only the
    // placements are reused.
    g_elements.clear();
    g_items.clear();
    for (Canvas* c : canvases) c->Layout(screen, safe);
    g_last.world = &world;
    g_last.uiRevision = GameObject::UiRevision();  // after the layout's own writes
    g_last.canvases = std::move(canvases);
    ++g_last.walks;
}

} // namespace rb
