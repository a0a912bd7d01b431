#pragma once
// "1, 3, 7, 15, ?", answer 31: the pad (DownPress on every press, OnFail on a
// wrong answer) with a clear button, and the text field.
#include "levels/TwoDigitPad.h"

class Level14 : public TwoDigitPad {
    RB_COMPONENT(Level14)
public:
    Level14() : TwoDigitPad(Rules{3, 1, &SoundManager::DownPress}) {}
    void Clear();

    static void Bind(rb::ComponentTypeBuilder<Level14>& type);
};
