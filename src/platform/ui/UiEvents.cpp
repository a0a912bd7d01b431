/*
 * Turns one frame of pointer input into events for UI components. RaycastAll lists what lies under
 * the pointer, FindHandler climbs from the top hit to an object that wants the event, and Send
 * delivers it there. Process fixes the press, click and drag receivers when the pointer goes down
 * and keeps them until release, so a gesture stays with the objects it began on. It must run once
 * per frame, since it compares each frame with the state left by the last.
 */
#include "platform/ui/UiEvents.h"

#include <utility>

#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace rb {
namespace {

template <class Fn>
void Send(GameObject* object, ui::Events event, Fn&& fn) {
    if (!object) return;
    // Handlers are collected first, as weak handles, because a call may add, remove or destroy
    // components of this object. Each is checked again just before its turn, so one disabled by an
    // earlier handler is skipped.
    std::vector<Ref<Component>> handlers;
    for (auto& c : object->Components())
        if (auto* h = dynamic_cast<UiPointerHandler*>(c.get()); h && (h->UiEventMask() & event))
            handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        fn(*dynamic_cast<UiPointerHandler*>(c));
    }
}

// The object counts as within itself. A null root matches nothing, so a dragged object that has
// gone excludes no drop target.
bool Within(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

} // namespace

std::vector<UiTarget> UiEvents::RaycastAll(World& world, glm::vec2 screen) {
    Canvas::LayoutAll(world);
    std::vector<UiTarget> hits;
    const auto& elements = Canvas::Elements();
    // Elements are in draw order, so walking backwards puts the topmost first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->RaycastTarget()) continue;
        GameObject* object = it->object.Get();
        Graphic* graphic = it->graphic.Get();
        if (!object || !graphic || !graphic->IsActiveAndEnabled()) continue;
        // A part cut away by a mask cannot be hit, even though the graphic's own rect reaches
        // there.
        ScreenRect rect = it->clip ? it->rect.Intersect(*it->clip) : it->rect;
        if (rect.Contains(screen)) hits.push_back({object, graphic, rect});
    }
    return hits;
}

GameObject* UiEvents::FindHandler(GameObject* from, ui::Events event) {
    for (GameObject* o = from; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* h = dynamic_cast<UiPointerHandler*>(c.get());
                h && (h->UiEventMask() & event) && c->IsActiveAndEnabled())
                return o;
    return nullptr;
}

void UiEvents::ClearSelection() {
    GameObject* old = selected_.Get();
    // Cleared before the event goes out, so a handler sees no selection and a nested
    // ClearSelection sends nothing twice.
    selected_.Reset();
    Send(old, ui::kSelect, [](UiPointerHandler& h) { h.OnUiDeselect(); });
}

// Forgets the pointer state silently: no exit, up, end drag or deselect is sent.
void UiEvents::Reset() {
    hovered_.Reset();
    selected_.Reset();
    press_.Reset();
    click_.Reset();
    drag_.Reset();
    pressedOn_.Reset();
    hasPress_ = dragging_ = false;
}

bool UiEvents::Process(World& world) {
    const glm::vec2 pos = Input::PointerPosition();
    const bool down = Input::PointerDown(), up = Input::PointerUp(), held = Input::PointerHeld();
    const float wheel = Input::Wheel();
    const bool moved = Input::PointerDelta() != glm::vec2(0, 0);

    // The last frame's press ended with its release.
    if (hasPress_ && !held && !up) hasPress_ = false;

    // Filled on first use and shared by the later lookups of this frame, so a resting pointer
    // costs no layout or hit test.
    std::optional<std::vector<UiTarget>> hits;
    auto top = [&]() -> GameObject* {
        if (!hits) hits = RaycastAll(world, pos);
        return hits->empty() ? nullptr : hits->front().object;
    };
    UiPointerEvent event;
    event.position = pos;
    event.pressPosition = pressPosition_;

    // Hover is only looked up when the pointer does something; an object that slides under a
    // resting pointer gets its enter event at the next movement, press, release or wheel turn.
    if (down || up || moved || wheel != 0) {
        GameObject* enter = FindHandler(top(), ui::kEnterExit);
        if (enter != Hovered()) {
            Send(Hovered(), ui::kEnterExit, [&](UiPointerHandler& h) { h.OnUiPointerExit(event); });
            hovered_ = enter;
            Send(enter, ui::kEnterExit, [&](UiPointerHandler& h) { h.OnUiPointerEnter(event); });
        }
    }

    if (down) {
        GameObject* hit = top();
        GameObject* select = FindHandler(hit, ui::kSelect);
        if (select != Selected()) {
            ClearSelection();
            selected_ = select;
        }
        // Any hit claims the press, even one without handlers, so a plain image also keeps it from
        // the world.
        hasPress_ = hit != nullptr;
        pressedOn_ = hit;
        dragging_ = false;
        pressPosition_ = event.pressPosition = pos;
        press_ = FindHandler(hit, ui::kPress);
        click_ = FindHandler(hit, ui::kClick);
        drag_ = FindHandler(hit, ui::kDrag);
        Send(press_.Get(), ui::kPress, [&](UiPointerHandler& h) { h.OnUiPointerDown(event); });
    } else if (hasPress_ && held && drag_) {
        // The distance is measured from the press, not per frame: an offset of (6, 8) is exactly
        // 10 px and starts the drag, however slowly it was reached.
        if (!dragging_ && glm::distance(pos, pressPosition_) >= kDragThreshold) {
            dragging_ = true;
            // If one object handles both press and drag, the press is kept and a click can still
            // follow the drag.
            if (press_.Get() != drag_.Get()) {
                Send(press_.Get(), ui::kPress, [&](UiPointerHandler& h) { h.OnUiPointerUp(event); });
                press_.Reset();
                click_.Reset();
            }
            // The begin event carries the whole way since the press; later drag events carry only
            // their own frame's movement.
            event.delta = pos - pressPosition_;
            Send(drag_.Get(), ui::kDrag, [&](UiPointerHandler& h) { h.OnUiBeginDrag(event); });
        } else if (dragging_ && moved) {
            event.delta = Input::PointerDelta();
            Send(drag_.Get(), ui::kDrag, [&](UiPointerHandler& h) { h.OnUiDrag(event); });
        }
    }

    // Not an else of the press branch: a tap that goes down and up within one frame still gets its
    // down, up and click.
    if (up && hasPress_) {
        Send(press_.Get(), ui::kPress, [&](UiPointerHandler& h) { h.OnUiPointerUp(event); });
        // Handlers are compared, not hit objects, so pressing a button's icon and releasing on its
        // background is still a click.
        if (click_ && FindHandler(top(), ui::kClick) == click_.Get())
            Send(click_.Get(), ui::kClick, [&](UiPointerHandler& h) { h.OnUiPointerClick(event); });
        if (dragging_) {
            // Delivers the movement of the release frame, so the object is where the finger lifted
            // before the drop is resolved.
            if (drag_ && moved) {
                event.delta = Input::PointerDelta();
                Send(drag_.Get(), ui::kDrag, [&](UiPointerHandler& h) { h.OnUiDrag(event); });
            }
            event.dragged = drag_;
            // The drop lands on what lies under the dragged object, never on itself.
            GameObject* under = nullptr;
            // Tested afresh instead of using `hits`, because the handlers above may have moved or
            // hidden objects.
            for (const UiTarget& t : RaycastAll(world, pos))
                if (!Within(t.object, drag_.Get())) {
                    under = t.object;
                    break;
                }
            // The drop must come before the end of the drag: UiDraggable decides in OnUiEndDrag
            // whether to slide back, by whether a panel has taken it.
            Send(FindHandler(under, ui::kDrop), ui::kDrop, [&](UiPointerHandler& h) { h.OnUiDrop(event); });
            Send(drag_.Get(), ui::kDrag, [&](UiPointerHandler& h) { h.OnUiEndDrag(event); });
        }
        // hasPress_ stays set, so the UI still owns the release frame; the next call clears it.
        press_.Reset();
        click_.Reset();
        drag_.Reset();
        dragging_ = false;
    }

    if (wheel != 0) {
        event.wheel = wheel;
        Send(FindHandler(top(), ui::kScroll), ui::kScroll, [&](UiPointerHandler& h) { h.OnUiScroll(event); });
    }
    return hasPress_;
}

} // namespace rb
