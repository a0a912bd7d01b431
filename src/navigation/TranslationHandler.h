#pragma once
// The player's language: a language name ("English", "Arabic") kept under
// "localization_language" and made the current language of the translation
// tables, so every localised text on screen follows at once.
//
// On creation the stored language is applied; with none stored, the device's
// system language when `languageNames` offers it, else "English", is stored
// first (a scene that names no languageNames offers every language the
// tables hold; LanguageButtons builds the list from them). The language buttons of the settings call SetLanguageOverride; the
// drop-down (when the scene has one) calls SetLanguage. `languages` holds one
// mark image per language, named after it: the stored one is shown, the
// others are clear. The panel button toggles `LanguagePanel`.
#include <string>
#include <vector>

#include "platform/motion/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiDropdown.h"
#include "platform/render/UiImage.h"

class TranslationHandler : public rb::Component {
    RB_COMPONENT(TranslationHandler)
public:
    // --- from the scene ---
    std::vector<std::string> languageNames{"English", "Arabic"};
    std::vector<rb::Ref<rb::UiImage>> languages;
    rb::Ref<rb::UiDropdown> dropdown;     // optional
    rb::Ref<rb::GameObject> LanguagePanel;
    rb::Ref<rb::Animator> Obj;            // optional: the panel's opening animation
    int i = 0;                            // presses of the panel button

    void OnCreate() override;
    void OnStart() override;

    // --- operations ---
    void SetLanguage();
    void SetLanguageOverride(const std::string& language);
    void LangageSelectednot();
    void OpenLanguageSelector();

    static void Bind(rb::ComponentTypeBuilder<TranslationHandler>& type);

    // The stored language, applied to the tables (also what a scene start does).
    static void ApplyStoredLanguage(const std::vector<std::string>& offered);

private:
    void Store(const std::string& language);
};
