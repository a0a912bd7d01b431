#pragma once
// A drop-down list: shows the chosen option in its caption; a tap opens a
// list of option buttons under it (above it when there is no room below),
// drawn over the rest of its canvas; tapping an option chooses it and closes
// the list, tapping anywhere else only closes it.
//
// onValueChanged runs when the value changes (not when it is set without
// notifying); an operation that takes an int gets the new index, one that
// takes a string the option's text. The opened list is made of ordinary UI
// objects ("Dropdown List/Item 0/Label" ... under the canvas), each item a
// UiButton bound to "UiDropdown.SelectOption" with its index, so scripts can
// press them like any button.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiEvents.h"

namespace rb {

class UiText;

class UiDropdown : public Component, public UiPointerHandler {
    RB_COMPONENT(UiDropdown)
public:
    // --- scene fields ---
    std::vector<std::string> options;
    int value = 0;
    bool interactable = true;
    Ref<UiText> captionText;
    std::vector<MethodCall> onValueChanged;
    float itemHeight = 0;                        // canvas units; 0: the dropdown's own height
    int fontSize = 0;                            // 0: the caption's, else 32
    glm::vec4 listColor{1, 1, 1, 1};
    glm::vec4 itemColor{1, 1, 1, 1};
    glm::vec4 selectedItemColor{0.85f, 0.9f, 1, 1};
    glm::vec4 textColor{0.196f, 0.196f, 0.196f, 1};

    using IndexHandler = std::function<void(int)>;

    // --- operations ---
    void SetValue(int index);              // clamped; notifies when it changed
    void SetValueWithoutNotify(int index);
    void SelectOption(int index);          // what an item's tap does: SetValue, then Hide
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return list_.Get() != nullptr; }
    GameObject* List() const { return list_.Get(); }
    void AddValueChangedListener(std::string operation, IndexHandler call);
    void RemoveAllListeners();

    // --- engine ---
    void OnEnable() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }
    uint32_t UiEventMask() const override { return ui::kClick; }
    void OnUiPointerClick(const UiPointerEvent&) override;

private:
    struct Listener {
        std::string operation;
        IndexHandler call;
    };
    int Clamp(int index) const;
    void Notify();

    std::vector<Listener> listeners_;
    Ref<GameObject> list_, blocker_;
};

} // namespace rb
