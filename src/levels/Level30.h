#pragma once
// A two-step answer: AdanaceIndex is the step that must come first; Win
// before it is a wrong answer. False shows the wrong marker with the fail
// sound, and the level restarts when it goes.
#include "levels/AnswerButtonLevel.h"

class Level30 : public AnswerButtonLevel {
    RB_COMPONENT(Level30)
public:
    int index = 0;  // 1 once AdanaceIndex ran

    void AdanaceIndex() { index = 1; }
    void Win();
    void False();

    static void Bind(rb::ComponentTypeBuilder<Level30>& type);

protected:
    bool RestartsAfterWrong() const override { return true; }
};
