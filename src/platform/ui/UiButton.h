#pragma once
// A UI button: a tap on it (press and release over it) runs its click
// handlers, the scene's first, then those added in code, in order. A button
// that is not interactable ignores taps and shows its target graphic greyed.
//
// Every handler carries the operation it calls, "Class.Operation", and its
// argument: scene handlers name theirs ({"method": "GameplayHandler.NextLevel",
// "target": "@Path", "arg": 4}), code handlers are given one. So a script can
// find "the shown, interactable button bound to GameplayHandler.NextLevel"
// without knowing the layout (FindBound).
//
// A button with a `shortcut` (a key name: "4", "backspace", "return") is also
// clicked by that key, when a tap at its centre would reach it (nothing
// covers it) and no text field is taking text: PointerDispatch calls
// PressShortcuts after the frame's pointer.
//
// Look: the target graphic's colour is multiplied by pressedColor while the
// button is held and by disabledColor while it is not interactable (checked
// at the end of every frame, so writing `interactable` directly works too).
// The button keeps the graphic's own colour aside and puts it back; a colour
// that other code sets meanwhile becomes the new own colour, tinted as well.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Graphic.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/UiEvents.h"

namespace rb {

class World;

// One click handler: what it calls, with which argument, and how.
struct UiHandler {
    std::string operation;   // "Class.Operation"
    MethodArg arg;           // empty: none
    std::function<void()> call;
};

// The text of a handler argument as a script writes it: 4, 0.5, true, name.
std::string ArgText(const MethodArg& arg);
// Whether a script's argument names this one (numbers compare as numbers).
bool ArgMatches(const MethodArg& arg, std::string_view text);

class UiButton : public Component, public UiPointerHandler {
    RB_COMPONENT(UiButton)
public:
    // --- scene fields ---
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the Graphic on the button's own object
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 0.5f};
    std::vector<MethodCall> onClick;
    std::string shortcut;  // a key name; empty: none

    // --- operations ---
    void SetInteractable(bool on);
    bool IsInteractable() const { return interactable; }
    void AddListener(std::string operation, std::function<void()> call, MethodArg arg = {});
    void RemoveAllListeners();   // the code handlers; the scene's stay
    // Runs the handlers as a tap would; nothing when not interactable or not active.
    void Click();
    // Every handler, scene ones first.
    std::vector<UiHandler> Handlers() const;
    // Bound to `operation` (with that argument when given).
    bool IsBoundTo(std::string_view operation, const std::optional<std::string>& arg) const;
    bool IsPressed() const { return pressed_; }

    // The first active, interactable button bound to `operation` (and `arg`).
    static UiButton* FindBound(World& world, std::string_view operation, std::optional<std::string> arg);
    // Clicks the reachable buttons whose shortcut key went down this frame.
    static void PressShortcuts(World& world);

    // --- engine ---
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    uint32_t UiEventMask() const override { return ui::kPress | ui::kClick; }
    void OnUiPointerDown(const UiPointerEvent&) override;
    void OnUiPointerUp(const UiPointerEvent&) override;
    void OnUiPointerClick(const UiPointerEvent&) override;

private:
    Graphic* Target() const;
    void ApplyLook();

    std::vector<UiHandler> listeners_;
    bool pressed_ = false;
    // What the look last did to the graphic.
    Ref<Graphic> tinted_;
    glm::vec4 ownColor_{1, 1, 1, 1};
    glm::vec4 shownColor_{1, 1, 1, 1};
    glm::vec4 shownTint_{1, 1, 1, 1};
};

} // namespace rb
