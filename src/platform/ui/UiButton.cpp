/*
 * Runs a button's click handlers and tints its graphic to match its state. Taps and shortcut keys
 * both end in Click, which works through the list Handlers builds from onClick and listeners_.
 * Pointer presses, SetInteractable, enabling and the late update lead to ApplyLook, which compares
 * the graphic with what it last wrote there. The argument helpers let IsBoundTo and FindBound
 * identify a button by what it calls.
 */
#include "platform/ui/UiButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/render/Canvas.h"
#include "platform/input/Input.h"

namespace rb {

std::string ArgText(const MethodArg& arg) {
    if (auto* b = std::get_if<bool>(&arg)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&arg)) {
        char buf[32];
        // %g keeps six significant digits and drops trailing zeros: 0.5f gives "0.5", 4.0f gives
        // "4".
        std::snprintf(buf, sizeof buf, "%g", double(*f));
        return buf;
    }
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    if (auto* r = std::get_if<Ref<Component>>(&arg)) return r->Get() ? r->Get()->Owner().Name() : "";
    return "";
}

bool ArgMatches(const MethodArg& arg, std::string_view text) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s == text;
    if (std::holds_alternative<std::monostate>(arg)) return text.empty();
    if (auto* b = std::get_if<bool>(&arg)) return text == (*b ? "true" : "false") || text == (*b ? "1" : "0");
    if (std::holds_alternative<Ref<Component>>(arg)) return ArgText(arg) == text;
    // strtod needs a terminated string, which a string_view does not promise. Only int and float
    // are left by here; a further kind in MethodArg needs its own branch above, or std::get<float>
    // throws.
    std::string owned(text);
    char* end = nullptr;
    double wanted = std::strtod(owned.c_str(), &end);
    // The whole text must be a number: "4x" stops at the x and does not match 4.
    if (owned.empty() || end != owned.c_str() + owned.size()) return false;
    double have = std::holds_alternative<int>(arg) ? double(std::get<int>(arg)) : double(std::get<float>(arg));
    // The margin is 1e-6 up to 1 and grows with the wanted value, to 0.001 at 1000. It lets 0.1f,
    // which widens to about 0.1000000015, match "0.1".
    return std::fabs(have - wanted) <= 1e-6 * std::max(1.0, std::fabs(wanted));
}

// --- handlers ------------------------------------------------------------------------

void UiButton::SetInteractable(bool on) {
    interactable = on;
    if (!on) pressed_ = false;
    ApplyLook();
}

void UiButton::AddListener(std::string operation, std::function<void()> call, MethodArg arg) {
    listeners_.push_back({std::move(operation), std::move(arg), std::move(call)});
}

void UiButton::RemoveAllListeners() { listeners_.clear(); }

std::vector<UiHandler> UiButton::Handlers() const {
    std::vector<UiHandler> all;
    all.reserve(onClick.size() + listeners_.size());
    for (const MethodCall& call : onClick)
        all.push_back({call.method ? call.method->Name() : std::string(), call.arg, [call] { call.Invoke(); }});
    for (const UiHandler& h : listeners_) all.push_back(h);
    return all;
}

void UiButton::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A handler may change the list (or hide the button): run what was bound at the tap.
    for (const UiHandler& h : Handlers())
        if (h.call) h.call();
}

// Without `arg` any argument will do; an empty `arg` matches only a handler whose argument is
// missing or reads as empty text.
bool UiButton::IsBoundTo(std::string_view operation, const std::optional<std::string>& arg) const {
    for (const MethodCall& call : onClick)
        if (call.method && call.method->Name() == operation && (!arg || ArgMatches(call.arg, *arg))) return true;
    for (const UiHandler& h : listeners_)
        if (h.operation == operation && (!arg || ArgMatches(h.arg, *arg))) return true;
    return false;
}

UiButton* UiButton::FindBound(World& world, std::string_view operation, std::optional<std::string> arg) {
    for (UiButton* b : world.FindObjectsOfType<UiButton>())
        if (b->IsActiveAndEnabled() && b->interactable && b->IsBoundTo(operation, arg)) return b;
    return nullptr;
}

void UiButton::PressShortcuts(World& world) {
    if (Input::TextInputActive()) return;  // the keys are typing
    // Reachability is judged for all buttons before the first click, so a handler that uncovers
    // another button with the same key does not set that one off too. Click checks again that each
    // is still active and interactable.
    std::vector<UiButton*> pressed;
    for (UiButton* b : world.FindObjectsOfType<UiButton>()) {
        if (b->shortcut.empty() || !b->IsActiveAndEnabled() || !b->interactable) continue;
        if (!Input::KeyDown(KeyFromName(b->shortcut))) continue;
        const ScreenRect rect = Canvas::ScreenRectOf(b->Owner());
        if (rect.Empty()) continue;
        const std::vector<UiTarget> hits = UiEvents::RaycastAll(world, rect.Center());
        if (hits.empty() || UiEvents::FindHandler(hits.front().object, ui::kClick) != &b->Owner()) continue;
        pressed.push_back(b);
    }
    for (UiButton* b : pressed) b->Click();  // handlers may change the tree
}

// --- pointer -------------------------------------------------------------------------

void UiButton::OnUiPointerDown(const UiPointerEvent&) {
    if (!interactable) return;
    pressed_ = true;
    ApplyLook();
}

void UiButton::OnUiPointerUp(const UiPointerEvent&) {
    // Cleared even when the button stopped being interactable during the press, so it does not
    // look held once enabled again.
    pressed_ = false;
    ApplyLook();
}

void UiButton::OnUiPointerClick(const UiPointerEvent&) { Click(); }

// --- look ------------------------------------------------------------------------------

Graphic* UiButton::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return Owner().GetComponent<Graphic>();
}

void UiButton::OnEnable() { ApplyLook(); }

void UiButton::OnDisable() {
    pressed_ = false;
    // The own colour goes back only if the graphic still shows what the button wrote; a colour set
    // by other code since then stays.
    if (Graphic* g = tinted_.Get(); g && g->color == shownColor_) g->color = ownColor_;
    tinted_.Reset();
}

void UiButton::OnLateUpdate() { ApplyLook(); }

void UiButton::ApplyLook() {
    // A disabled button has given its graphic back in OnDisable, so SetInteractable must not tint
    // it now; OnEnable applies the look later.
    if (!IsActiveAndEnabled()) return;
    Graphic* g = Target();
    if (tinted_.Get() != g) {
        if (Graphic* old = tinted_.Get(); old && old->color == shownColor_) old->color = ownColor_;
        tinted_ = g;
        if (!g) return;
        // A new graphic starts as untinted, its present colour taken as its own.
        ownColor_ = shownColor_ = g->color;
        shownTint_ = glm::vec4(1);
    }
    if (!g) return;
    // Must come before the tint is applied. With own colour white and tint 0.78 the graphic shows
    // 0.78; if other code then writes red (1, 0, 0, 1), that becomes the own colour and 0.78, 0, 0
    // is shown. Multiplying the own colour, not the shown one, keeps the tint from compounding to
    // 0.61 on a second pass.
    if (g->color != shownColor_) ownColor_ = g->color;
    glm::vec4 tint = !interactable ? disabledColor : pressed_ ? pressedColor : glm::vec4(1);
    if (tint == shownTint_ && g->color == shownColor_) return;
    g->color = ownColor_ * tint;
    shownColor_ = g->color;
    shownTint_ = tint;
}

} // namespace rb
