/*
 * Puts a UI text into its Arabic form and renews that form when other code changes the content.
 * OnEnable starts a wait, OnUpdate adds up the time and calls Fix, and from then on each update
 * compares the live text with the one last written. The content as read and the form written in
 * its place are kept apart, so the first can be brought back.
 */
#include "navigation/FixGUITextCS.h"

#include "platform/scene/ComponentRegistry.h"
#include "core/PrefKeys.h"
#include "platform/input/Input.h"
#include "platform/render/TextShaping.h"
#include "platform/render/UiText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"

namespace {
bool ArabicChosen() { return rb::Prefs::Current().GetString(keys::localization_language) == "Arabic"; }
} // namespace

rb::UiText* FixGUITextCS::Target() { return Owner().GetComponent<rb::UiText>(); }

std::string FixGUITextCS::FormOf(const std::string& content) const {
    return rb::ArabicTextForm(content, tashkeel, hinduNumbers);
}

// Enabling again restarts the delay and suspends the comparison until Fix has run.
void FixGUITextCS::OnEnable() {
    waiting_ = true;
    waited_ = 0;
    shaped_ = false;
}

// The flags are set before the early returns, so the wait ends even without a UI text or in
// another language.
void FixGUITextCS::Fix() {
    waiting_ = false;
    shaped_ = true;
    rb::UiText* ui = Target();
    arabic_ = ArabicChosen();
    if (!arabic_) {
        text.clear();
        written_.clear();
        return;
    }
    if (!ui) return;
    text = ui->Text();
    written_ = FormOf(text);
    ui->SetText(written_);
}

void FixGUITextCS::OnUpdate() {
    if (waiting_) {
        waited_ += rb::Time::Delta();
        if (waited_ >= delay) Fix();
        return;
    }
    if (!shaped_) return;
    rb::UiText* ui = Target();
    if (!ui) return;
    const bool arabic = ArabicChosen();
    if (rb::Input::BackPressed() && arabic) {
        written_ = FormOf(text);
        ui->SetText(written_);
        rb::Log::Debug("ui", "fixed...");
        return;
    }
    // Someone else wrote the content since (a count, a translation), or the
    // language changed: shape again.
    if (ui->Text() != written_ || arabic != arabic_) {
        // Has to come before Fix, which clears `text` when the language is not Arabic.
        if (arabic != arabic_ && !arabic && !text.empty()) ui->SetText(text);  // back to the content as it was
        Fix();
    }
}

void FixGUITextCS::Bind(rb::ComponentTypeBuilder<FixGUITextCS>& type) {
    type.Field("delay", &FixGUITextCS::delay)
        .Field("text", &FixGUITextCS::text)
        .Field("tashkeel", &FixGUITextCS::tashkeel)
        .Field("hinduNumbers", &FixGUITextCS::hinduNumbers);
}
