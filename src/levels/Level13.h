#pragma once
// "2, 3, 5, 7, 11, 13, 17, 19, ?", answer 23: the pad (SelectionClick on
// every press, OnFail on a wrong answer) with a clear button, and the text field.
#include "levels/TwoDigitPad.h"

class Level13 : public TwoDigitPad {
    RB_COMPONENT(Level13)
public:
    Level13() : TwoDigitPad(Rules{2, 3, &SoundManager::SelectionClick}) {}
    void Clear();

    static void Bind(rb::ComponentTypeBuilder<Level13>& type);
};
