#pragma once
// A WIN button that runs away: every press moves it to a new random spot
// (anchored x in [-250, 250], y in [-500, 500], pulled in so that the whole
// button stays inside its parent's rect, where the finger can reach it). It
// never reports anything; the real win is elsewhere (Win): the word WIN of
// the riddle, under which `RiddleWin` (an invisible button of the level's
// own) is kept, over the riddle's text wherever the screen puts it.
#include <string>

#include "levels/AnswerButtonLevel.h"

class Level21 : public AnswerButtonLevel {
    RB_COMPONENT(Level21)
public:
    // The runaway button passes its own UI element. Scenes name it by its
    // path from this component's object ("Field/RunawayWin").
    void ButtonPressed(rb::GameObject* buton);
    void ButtonPressed(std::string butonPath);
    void Win();

    rb::Ref<rb::GameObject> RiddleWin;  // from the scene

    void OnLateUpdate() override;

    static void Bind(rb::ComponentTypeBuilder<Level21>& type);
};
