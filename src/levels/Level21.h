#pragma once
// A WIN button that runs away: every press moves it to a new random spot
// (anchored x in [-250, 250], y in [-500, 500], pulled in so that the whole
// button stays inside its parent's rect, where the finger can reach it). It
// never reports anything; the real win is elsewhere (Win).
//
// The real win is the word of the riddle that names the button: the text of
// `Word` (the runaway button's label, "WIN" in English) where it stands as a
// word of its own in the shown riddle (the UiText whose LocalizedText key is
// `RiddleKey`). Every frame RiddleWin, an invisible button bound to Win, is
// laid over that word's box on the screen, so a tap on the word wins and a
// tap on the riddle's other words does not, in every language and whichever
// way the line reads. A riddle without the word (a translation that lost it)
// is logged once and RiddleWin covers the whole riddle, so the level stays
// winnable.
#include <string>

#include "levels/AnswerButtonLevel.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/UiText.h"

class Level21 : public AnswerButtonLevel {
    RB_COMPONENT(Level21)
public:
    std::string RiddleKey = "level21.riddle";
    rb::Ref<rb::UiText> Word;
    rb::Ref<rb::GameObject> RiddleWin;

    // The runaway button passes its own UI element. Scenes name it by its
    // path from this component's object ("Field/RunawayWin").
    void ButtonPressed(rb::GameObject* buton);
    void ButtonPressed(std::string butonPath);
    void Win();

    void OnUpdate() override;

    // The screen box of the word in the shown riddle (empty while no riddle
    // shows); RiddleWin is kept over it.
    rb::ScreenRect WordRect();

    static void Bind(rb::ComponentTypeBuilder<Level21>& type);

private:
    rb::UiText* ShownRiddle();
    void PlaceOver(const rb::ScreenRect& rect);

    // What the word's box was found for: found again only when one changes.
    std::string laidText_, laidWord_;
    rb::ScreenRect laidRiddle_{};
    rb::ScreenRect wordRect_{};
    bool loggedMissing_ = false;
    rb::Ref<rb::GameObject> riddle_;  // the riddle found last
};
