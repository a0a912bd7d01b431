/*
 * Keeps a text component in step with the localization tables by comparing a stored generation
 * number with the current one each update, so the translation is looked up again only after a
 * change.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/render/TextRenderer.h"
#include "platform/render/UiText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/services/Localization.h"

namespace rb {

void LocalizedText::OnEnable() { Refresh(); }

void LocalizedText::OnUpdate() {
    if (generation_ != Localization::Generation()) Refresh();
}

void LocalizedText::SetKey(std::string value) {
    key = std::move(value);
    Refresh();
}

void LocalizedText::Refresh() {
    // Stored before the early return, so an empty key or a missing text component does not bring
    // OnUpdate back here each frame.
    generation_ = Localization::Generation();
    if (key.empty()) return;
    if (UiText* ui = Owner().GetComponent<UiText>()) {
        ui->SetText(Localization::Translate(key));
    } else if (TextRenderer* world = Owner().GetComponent<TextRenderer>()) {
        world->text = Localization::Translate(key);
    } else if (!loggedNoText_) {
        loggedNoText_ = true;
        Log::Error("i18n", "[" + Owner().Name() + "] LocalizedText \"" + key +
                               "\" needs a UiText or a TextRenderer on its object");
    }
}

} // namespace rb
