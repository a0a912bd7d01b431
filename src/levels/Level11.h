#pragma once
// "6 -> ?", answer 42: the pad (DownPress on every press, no fail sound) with
// a backspace, the text field, and the equation that fills in. A check shows
// the attempt in AnsEq2 for 2 s (real time); a win stops that display.
#include "levels/TwoDigitPad.h"

class Level11 : public EquationPad {
    RB_COMPONENT(Level11)
public:
    Level11() : EquationPad(Rules{4, 2, &SoundManager::DownPress, false, false, false}) {}

    // Removes the last digit entered: the second back to the one-digit state,
    // else the first.
    void BackSpace();

    static void Bind(rb::ComponentTypeBuilder<Level11>& type);

protected:
    void BeforeCheck() override;
    void WrongCheck() override;
    void Won() override;

private:
    rb::RoutineHandle attempt_;
};
