#pragma once
// A one-line text input. A press on it focuses it (Input::TextInputActive
// goes on, so a phone raises its keyboard); while focused, typed characters
// the content type allows are appended up to characterLimit (in characters,
// 0 = no limit), Backspace removes the last one; Return, or a press anywhere
// else, ends the edit. Its UiText shows the text (with a caret while
// focused); the placeholder graphic shows while the text is empty.
//
// Handlers: onValueChanged after every change of the text, onSubmit when
// Return is pressed while focused (before the edit ends), onEndEdit when an
// edit ends. Like a button's, each names its operation; an operation that
// takes a string gets the field's text, any other gets its scene argument
// (a submit bound to "Level.CheckAnswer" with "arg": "@Field" gets the field).
//
// With selectAllOnFocus, a press that focuses a field holding text selects
// all of it: the first typed character replaces it, a Backspace clears it.
//
// Content types: Standard (any printable character), Digits (0-9),
// IntegerNumber (digits, one leading '-'), DecimalNumber (digits, one leading
// '-', one '.'), Alphanumeric (ASCII letters and digits).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Graphic.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/UiEvents.h"

namespace rb {

class UiText;

enum class InputContentType { Standard, Digits, IntegerNumber, DecimalNumber, Alphanumeric };

class UiInputField : public Component, public UiPointerHandler {
    RB_COMPONENT(UiInputField)
public:
    // --- scene fields ---
    std::string text;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;
    bool interactable = true;
    bool selectAllOnFocus = false;
    Ref<UiText> textComponent;
    Ref<Graphic> placeholder;
    std::vector<MethodCall> onValueChanged;
    std::vector<MethodCall> onEndEdit;
    std::vector<MethodCall> onSubmit;

    using TextHandler = std::function<void(const std::string&)>;
    struct Listener {
        std::string operation;  // "Class.Operation"
        TextHandler call;
    };

    // --- operations ---
    const std::string& Text() const { return text; }
    // Sets the text (cut to the content type and limit); onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    void Focus();
    void EndEdit();  // unfocuses; onEndEdit
    bool IsFocused() const { return focused_; }
    void AddValueChangedListener(std::string operation, TextHandler call);
    void AddEndEditListener(std::string operation, TextHandler call);
    void RemoveAllListeners();  // the code handlers; the scene's stay
    bool IsBoundTo(std::string_view operation) const;

    // Whether `c` may go after `current` for a content type.
    static bool Allows(InputContentType type, std::string_view current, char32_t c);
    // `value` cut to what the type and limit allow, character by character.
    static std::string Filter(InputContentType type, int limit, std::string_view value);

    // --- engine ---
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    uint32_t UiEventMask() const override { return ui::kPress | ui::kSelect; }
    void OnUiPointerDown(const UiPointerEvent&) override;
    void OnUiDeselect() override;

private:
    void Changed();
    void Notify(const std::vector<MethodCall>& calls, const std::vector<Listener>& listeners);
    void Show();

    std::vector<Listener> valueListeners_, endListeners_;
    bool focused_ = false;
    bool allSelected_ = false;  // the next edit replaces the whole text
    std::string shown_;
};

} // namespace rb
