#pragma once
// Things into the washing machine: each item counts once through Win (the
// item's button hides itself); the ninth shows the machine's button, whose
// ClickWasing closes the machine and wins. False is wrong (no sound) and the
// level restarts when the wrong marker goes.
#include <vector>

#include "levels/AnswerButtonLevel.h"

class Level28 : public AnswerButtonLevel {
    RB_COMPONENT(Level28)
public:
    std::vector<rb::Ref<rb::GameObject>> allThings;
    rb::Ref<rb::GameObject> MachineClosed;
    int index = 0;                 // items counted
    rb::Ref<rb::GameObject> Button;  // the machine's button, shown at the ninth item

    void Win();
    void ClickWasing();
    void False();

    static void Bind(rb::ComponentTypeBuilder<Level28>& type);

protected:
    bool RestartsAfterWrong() const override { return true; }
};
