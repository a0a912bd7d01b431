/*
 * Ties the names used in scene files to the members of the interactive UI components. One call
 * fills the given ComponentRegistry: RegisterUiDragKit adds its share first, then the
 * InputContentType names, then one chained block per component. In a block, Field binds a name to
 * a data member and Method binds a name to an operation. The strings are separate from the C++
 * identifiers, so a member can be renamed freely while its string stays, but changing a string
 * breaks the scenes that use it.
 */
#include "platform/ui/UiRegistration.h"

#include "platform/render/UiText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiScroll.h"
#include "platform/ui/UiDropPanel.h"

namespace rb {

void RegisterUiComponents(ComponentRegistry& reg) {
    RegisterUiDragKit(reg);
    // These are the values a scene may write for UiInputField::contentType. A new enumerator needs
    // a pair here before scenes can name it.
    reg.Enum<InputContentType>({{"Standard", InputContentType::Standard},
                                {"Digits", InputContentType::Digits},
                                {"IntegerNumber", InputContentType::IntegerNumber},
                                {"DecimalNumber", InputContentType::DecimalNumber},
                                {"Alphanumeric", InputContentType::Alphanumeric}});

    reg.Register<UiButton>()
        .Field("interactable", &UiButton::interactable)
        .Field("targetGraphic", &UiButton::targetGraphic)
        .Field("pressedColor", &UiButton::pressedColor)
        .Field("disabledColor", &UiButton::disabledColor)
        .Field("onClick", &UiButton::onClick)
        .Field("shortcut", &UiButton::shortcut)
        .Method("SetInteractable", &UiButton::SetInteractable)
        .Method("Click", &UiButton::Click);

    // The text field is bound to the member itself, while the SetText method is the operation that
    // filters by content type and limit and notifies. SetTextWithoutNotify and the listener
    // functions are left to code.
    reg.Register<UiInputField>()
        .Field("text", &UiInputField::text)
        .Field("contentType", &UiInputField::contentType)
        .Field("characterLimit", &UiInputField::characterLimit)
        .Field("interactable", &UiInputField::interactable)
        .Field("selectAllOnFocus", &UiInputField::selectAllOnFocus)
        .Field("textComponent", &UiInputField::textComponent)
        .Field("placeholder", &UiInputField::placeholder)
        .Field("onValueChanged", &UiInputField::onValueChanged)
        .Field("onEndEdit", &UiInputField::onEndEdit)
        .Field("onSubmit", &UiInputField::onSubmit)
        .Method("SetText", &UiInputField::SetText)
        .Method("Focus", &UiInputField::Focus)
        .Method("EndEdit", &UiInputField::EndEdit);

    reg.Register<UiDropdown>()
        .Field("options", &UiDropdown::options)
        .Field("value", &UiDropdown::value)
        .Field("interactable", &UiDropdown::interactable)
        .Field("captionText", &UiDropdown::captionText)
        .Field("onValueChanged", &UiDropdown::onValueChanged)
        .Field("itemHeight", &UiDropdown::itemHeight)
        .Field("fontSize", &UiDropdown::fontSize)
        .Field("listColor", &UiDropdown::listColor)
        .Field("itemColor", &UiDropdown::itemColor)
        .Field("selectedItemColor", &UiDropdown::selectedItemColor)
        .Field("textColor", &UiDropdown::textColor)
        .Method("SetValue", &UiDropdown::SetValue)
        .Method("SelectOption", &UiDropdown::SelectOption)
        .Method("Show", &UiDropdown::Show)
        .Method("Hide", &UiDropdown::Hide);

    // Both setters pass the other axis's current reading along to SetNormalizedPosition. They work
    // whatever horizontal and vertical say, since those flags gate ScrollBy only.
    reg.Register<UiScroll>()
        .Field("content", &UiScroll::content)
        .Field("viewport", &UiScroll::viewport)
        .Field("horizontal", &UiScroll::horizontal)
        .Field("vertical", &UiScroll::vertical)
        .Field("scrollSensitivity", &UiScroll::scrollSensitivity)
        .Method("SetVerticalNormalizedPosition", &UiScroll::SetVerticalNormalizedPosition)
        .Method("SetHorizontalNormalizedPosition", &UiScroll::SetHorizontalNormalizedPosition);

    reg.Register<LocalizedText>().Field("key", &LocalizedText::key).Method("SetKey", &LocalizedText::SetKey);
}

} // namespace rb
