/*
 * Keeps the stored language name, the translation tables and the selector marks in step. OnCreate
 * settles which language is stored and applies it, and OnStart then reads that preference to set
 * up the drop-down and the marks. Later choices from the drop-down or by name both pass through
 * Store, which checks the name before it changes anything. The panel button works apart from this,
 * through the press counter i.
 */
#include "navigation/TranslationHandler.h"

#include "core/PrefKeys.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/Device.h"
#include "platform/services/Localization.h"
#include "platform/scene/Log.h"
#include "platform/store/Prefs.h"

void TranslationHandler::ApplyStoredLanguage(const std::vector<std::string>& offered) {
    auto& prefs = rb::Prefs::Current();
    if (prefs.GetString(keys::localization_language).empty()) {
        const std::string system = rb::Device::SystemLanguage();
        for (const std::string& name : offered) {
            // The system language is stored when it is among the offered names. With English and
            // Arabic offered, a system language of Arabic stores "Arabic", while French stores
            // nothing here and falls through to "English" below.
            if (name == system) prefs.SetString(keys::localization_language, name);
        }
        if (prefs.GetString(keys::localization_language).empty()) prefs.SetString(keys::localization_language, "English");
    }
    // A stored name the tables do not offer is logged and leaves the language as it is.
    const std::string stored = prefs.GetString(keys::localization_language);
    // Skips the switch when the tables already use the stored language, as on a later scene start.
    if (rb::Localization::CurrentLanguage() != stored) rb::Localization::SetLanguage(stored);
}

void TranslationHandler::OnCreate() {
    // A scene that names no languages offers every shipped table.
    if (languageNames.empty()) languageNames = rb::Localization::OfferedLanguages();
    ApplyStoredLanguage(languageNames);
}

void TranslationHandler::OnStart() {
    if (auto* d = dropdown.Get()) {
        const std::string stored = rb::Prefs::Current().GetString(keys::localization_language);
        for (size_t k = 0; k < d->options.size(); ++k) {
            // Selects the stored entry without notifying, so showing the current choice does not
            // count as a new one and store it again.
            if (d->options[k] == stored) d->SetValueWithoutNotify(int(k));
        }
        d->AddValueChangedListener("TranslationHandler.SetLanguage", [this](int) { SetLanguage(); });
    }
    OpenLanguageSelector();
}

void TranslationHandler::SetLanguage() {
    auto* d = dropdown.Get();
    // The sign is tested before the cast to size_t, since a negative value would turn into a huge
    // index.
    if (!d || d->value < 0 || size_t(d->value) >= d->options.size()) return;
    Store(d->options[size_t(d->value)]);
}

void TranslationHandler::SetLanguageOverride(const std::string& language) {
    // Resets the press count, so the next press of the panel button opens the panel instead of
    // closing it. The panel itself is not hidden here.
    i = 0;
    Store(language);
}

void TranslationHandler::Store(const std::string& language) {
    if (!rb::Localization::HasLanguage(language)) {
        // Keep the stored name usable: a name the tables lack is not written.
        rb::Log::Error("i18n", "[TranslationHandler] no language \"" + language + "\"; staying in " +
                                   rb::Localization::CurrentLanguage());
        return;
    }
    // The preference must be written before OpenLanguageSelector runs, because the marks are
    // chosen from the stored name and not from the argument.
    rb::Prefs::Current().SetString(keys::localization_language, language);
    rb::Localization::SetLanguage(language);
    OpenLanguageSelector();
}

// The counter makes a two-press toggle: the first press takes i from 0 to 1 and shows the panel,
// the second takes it to 2, hides the panel and returns i to 0.
void TranslationHandler::LangageSelectednot() {
    const int before = i++;
    if (before == 0) {
        if (auto* panel = LanguagePanel.Get()) panel->SetActive(true);
        OpenLanguageSelector();
        if (Obj.Get()) {
            // The animator is enabled for two seconds and then switched off. Each step resolves
            // Obj again, because the reference may have gone empty during the wait.
            StartRoutine(rb::Routine("LanguagePanel")
                             .Do([this] { if (auto* a = Obj.Get()) a->SetEnabled(true); })
                             .WaitRealtime(2)
                             .Do([this] { if (auto* a = Obj.Get()) a->SetEnabled(false); }));
        }
    }
    if (i == 2) {
        if (auto* panel = LanguagePanel.Get()) panel->SetActive(false);
        i = 0;
    }
}

void TranslationHandler::OpenLanguageSelector() {
    const std::string stored = rb::Prefs::Current().GetString(keys::localization_language);
    for (const auto& ref : languages) {
        // Marks are matched by object name, so an image must be named exactly like its language.
        // The others turn fully transparent but stay active.
        if (auto* image = ref.Get()) image->color = image->Owner().Name() == stored ? glm::vec4(1) : glm::vec4(0);
    }
}

void TranslationHandler::Bind(rb::ComponentTypeBuilder<TranslationHandler>& type) {
    using T = TranslationHandler;
    type.Field("languageNames", &T::languageNames)
        .Field("languages", &T::languages)
        .Field("dropdown", &T::dropdown)
        .Field("LanguagePanel", &T::LanguagePanel)
        .Field("Obj", &T::Obj)
        .Field("i", &T::i)
        .Method("SetLanguage", &T::SetLanguage)
        .Method("SetLanguageOverride", &T::SetLanguageOverride)
        .Method("LangageSelectednot", &T::LangageSelectednot)
        .Method("OpenLanguageSelector", &T::OpenLanguageSelector);
}
