/*
 * Keeps a chosen index and its caption in step, tells handlers about changes, and builds the open
 * list out of plain UI objects. Show creates a full-canvas blocker and then the list, both under
 * the canvas; their buttons call back into Hide and SelectOption. SelectOption goes through
 * SetValue, which updates value and caption before Notify runs the scene's calls and then the code
 * listeners. list_ doubles as the open state, so Hide must reset it before Show can build again.
 */
#include "platform/ui/UiDropdown.h"

#include <algorithm>

#include "platform/render/Canvas.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/UiButton.h"

namespace rb {
namespace {

// The inset is the total taken off the parent's size, not the amount per side: {24, 0} makes a
// label 24 units narrower than its row.
RectTransform& Stretch(GameObject& o, glm::vec2 inset = {0, 0}) {
    RectTransform& r = o.AddRect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = -inset;
    return r;
}

} // namespace

// Gives 0 for an empty list too, which is no valid index there, so callers check options.empty()
// before they read an option.
int UiDropdown::Clamp(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, int(options.size()) - 1);
}

void UiDropdown::SetValue(int index) {
    index = Clamp(index);
    // Compared after clamping: with three options and value 2, SetValue(7) becomes 2 and notifies
    // nobody.
    bool changed = index != value;
    value = index;
    RefreshShownValue();
    if (changed) Notify();
}

void UiDropdown::SetValueWithoutNotify(int index) {
    value = Clamp(index);
    RefreshShownValue();
}

void UiDropdown::SelectOption(int index) {
    // The handlers run while the list is still open.
    SetValue(index);
    Hide();
}

void UiDropdown::AddOptions(const std::vector<std::string>& more) {
    // Rows are made only in Show, so a list already open keeps the ones it has.
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void UiDropdown::ClearOptions() {
    options.clear();
    // Handlers hear nothing of this reset.
    value = 0;
    RefreshShownValue();
}

void UiDropdown::RefreshShownValue() {
    if (UiText* caption = captionText.Get()) caption->text = options.empty() ? std::string() : options[size_t(Clamp(value))];
}

void UiDropdown::AddValueChangedListener(std::string operation, IndexHandler call) {
    listeners_.push_back({std::move(operation), std::move(call)});
}

void UiDropdown::RemoveAllListeners() { listeners_.clear(); }

void UiDropdown::Notify() {
    // Index, text and both handler lists are copied first, so a handler may change them. If one
    // calls SetValue, a nested Notify reports the new index, and the remaining handlers of this
    // round still get the old one.
    const int chosen = value;
    const std::string text = options.empty() ? std::string() : options[size_t(Clamp(chosen))];
    auto calls = onValueChanged;
    auto listeners = listeners_;
    for (const MethodCall& call : calls) {
        if (!call.method) continue;
        MethodArgKind kind = call.method->ArgKind();
        // For int and string operations the choice replaces any argument set in the scene; other
        // kinds run with their own.
        if (kind != MethodArgKind::Int && kind != MethodArgKind::String) {
            call.Invoke();
        } else if (Component* target = call.target.Get()) {
            (*call.method)(*target, kind == MethodArgKind::Int ? MethodArg{chosen} : MethodArg{text});
        } else {
            Log::Error("ui", "[" + call.method->Name() + "] its target is gone");
        }
    }
    for (const Listener& l : listeners)
        if (l.call) l.call(chosen);
}

void UiDropdown::OnUiPointerClick(const UiPointerEvent&) {
    if (!interactable) return;
    if (IsExpanded()) Hide();
    else Show();
}

void UiDropdown::Show() {
    if (IsExpanded() || !interactable || !IsActiveAndEnabled() || options.empty()) return;
    Canvas* canvas = Canvas::CanvasOf(Owner());
    if (!canvas) {
        Log::Error("ui", "[" + Owner().Path() + "] a dropdown under no canvas cannot open");
        return;
    }
    World& world = *Owner().GetWorld();
    GameObject& root = canvas->Owner();
    const float scale = canvas->Scale();
    const ScreenRect self = Canvas::ScreenRectOf(Owner());
    const ScreenRect screen = Canvas::ScreenRectOf(root);
    const float rowHeight = itemHeight > 0 ? itemHeight : std::max(1.f, self.h / scale);
    const float listHeight = rowHeight * float(options.size());
    const float roomBelow = self.y - screen.y, roomAbove = screen.y + screen.h - (self.y + self.h);
    // Opens below if the list fits there, or if there is at least as much room as above. Five rows
    // of 40 units at scale 2 need 400 px: with 300 below and 500 above it opens upwards, with 300
    // and 200 downwards.
    const bool below = listHeight * scale <= roomBelow || roomBelow >= roomAbove;
    const glm::vec2 centre = screen.Center();
    // The buttons' handlers hold this reference instead of a bare pointer, as it turns null once
    // the dropdown is destroyed.
    const Ref<UiDropdown> me(this);

    // Under the list, over everything else: a tap beside the list closes it.
    GameObject* blocker = world.CreateObject("Dropdown Blocker", &root);
    Stretch(*blocker);
    // Invisible, but the blocker needs a graphic for the pointer to hit.
    blocker->AddComponent<UiImage>()->color = {0, 0, 0, 0};
    blocker->AddComponent<UiButton>()->AddListener("UiDropdown.Hide", [me] {
        if (me) me->Hide();
    });
    blocker_ = blocker;

    // Created after the blocker, so it is drawn later and gets the taps first.
    GameObject* list = world.CreateObject("Dropdown List", &root);
    RectTransform& lr = list->AddRect();
    // The pivot is on the edge that touches the dropdown, so the list grows away from it.
    lr.pivot = {0.5f, below ? 1.f : 0.f};
    lr.keepDirection = true;  // placed by screen points
    // Offset from the canvas centre, in canvas units: 200 px to the right at scale 2 gives x =
    // 100.
    lr.anchoredPosition = {(self.Center().x - centre.x) / scale, ((below ? self.y : self.y + self.h) - centre.y) / scale};
    lr.sizeDelta = {self.w / scale, listHeight};
    list->AddComponent<UiImage>()->color = listColor;
    list_ = list;

    const UiText* caption = captionText.Get();
    const int size = fontSize > 0 ? fontSize : caption ? caption->fontSize : 32;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = world.CreateObject("Item " + std::to_string(i), list);
        RectTransform& ir = item->AddRect();
        ir.anchorMin = {0, 1};
        ir.anchorMax = {1, 1};
        ir.pivot = {0.5f, 1};
        // Rows hang from the list's top edge: at a height of 40, the third is at -80.
        ir.anchoredPosition = {0, -rowHeight * float(i)};
        ir.sizeDelta = {0, rowHeight};
        item->AddComponent<UiImage>()->color = int(i) == value ? selectedItemColor : itemColor;
        const int index = int(i);
        item->AddComponent<UiButton>()->AddListener("UiDropdown.SelectOption", [me, index] {
            if (me) me->SelectOption(index);
        }, MethodArg{index});

        GameObject* label = world.CreateObject("Label", item);
        Stretch(*label, {24, 0});
        auto* text = label->AddComponent<UiText>();
        text->text = options[i];
        text->fontSize = size;
        text->color = textColor;
        text->alignment = TextAlignment::MiddleLeft;
        text->wrap = false;
        text->raycastTarget = false;
        if (caption) text->font = caption->font;
    }
}

void UiDropdown::Hide() {
    for (Ref<GameObject>* ref : {&list_, &blocker_}) {
        if (GameObject* o = ref->Get()) {
            // Switched off at once, so hiding it does not depend on when Destroy takes effect.
            o->SetActive(false);
            if (World* w = o->GetWorld()) w->Destroy(o);
        }
        ref->Reset();
    }
}

} // namespace rb
