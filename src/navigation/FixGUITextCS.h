#pragma once
// Prepares a UI text for Arabic readers: `delay` seconds (game time) after
// being enabled, if the chosen language is Arabic, the text's content is kept
// in `text` and replaced by its Arabic form: without diacritics unless
// `tashkeel`, with Hindu (Arabic-Indic) digits if `hinduNumbers`. Letters
// are joined and put right to left by the text renderer itself. In another
// language `text` is cleared and the content left alone.
//
// A content that changes later (a coin count, a level number, a language
// switch) gets the same form again in the next frame, and the device's back
// key puts the form of the saved `text` back (logged "fixed...").
#include <string>

#include "platform/scene/Component.h"

namespace rb {
class UiText;
}

class FixGUITextCS : public rb::Component {
    RB_COMPONENT(FixGUITextCS)
public:
    float delay = 0;
    std::string text;
    bool tashkeel = true;
    bool hinduNumbers = true;

    void OnEnable() override;
    void OnUpdate() override;

    // Shapes now (what the end of the delay does).
    void Fix();
    // The Arabic form of `content` by this component's two flags.
    std::string FormOf(const std::string& content) const;

    static void Bind(rb::ComponentTypeBuilder<FixGUITextCS>& type);

private:
    rb::UiText* Target();
    bool waiting_ = false;
    float waited_ = 0;
    bool shaped_ = false;
    bool arabic_ = false;  // the language at the last shaping
    std::string written_;  // the content this component last wrote
};
