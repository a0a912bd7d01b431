#pragma once
// Scene-file names of the interactive UI components: UiButton, UiInputField
// (with the InputContentType enum), UiDropdown, UiScroll, LocalizedText.
namespace rb {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

} // namespace rb
