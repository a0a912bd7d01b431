#pragma once
// The settings' language list, built from the shipped translation tables: on
// creation, one copy of `Template` per language that assets/i18n holds
// (English first, then the others by name), in rows of `Columns` inside the
// TranslationHandler's LanguagePanel on the same object. Each copy is named
// "<Language>Button"; its child "Mark" becomes the mark image named after the
// language (TranslationHandler.languages), its label shows the language's own
// name (the key "language.name" of that language's table), and its button
// calls TranslationHandler.SetLanguageOverride with the language. The
// handler's languageNames become the same list. So a language added under
// assets/i18n (scripts/add-language) is offered without touching a scene.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class LanguageButtons : public rb::Component {
    RB_COMPONENT(LanguageButtons)
public:
    rb::Ref<rb::GameObject> Template;  // a language button, kept hidden
    int Columns = 2;
    glm::vec2 CellSize{270, 72};
    glm::vec2 Spacing{12, 8};
    float Padding = 10;  // around the rows

    void OnCreate() override;

    static void Bind(rb::ComponentTypeBuilder<LanguageButtons>& type);
};
