#pragma once
// Two buttons that trade places: each green press swaps them, the sixth
// (after five swaps) wins; any other press is wrong and the level restarts
// when the wrong marker goes.
#include "levels/AnswerButtonLevel.h"

class Level26 : public AnswerButtonLevel {
    RB_COMPONENT(Level26)
public:
    rb::Ref<rb::GameObject> button1, button2;
    int a = 0;  // swaps made

    void ButtonPressed(bool isGreen);
    void Win();

    static void Bind(rb::ComponentTypeBuilder<Level26>& type);

protected:
    bool RestartsAfterWrong() const override { return true; }
};
