#pragma once
// Plain answer buttons: Win reports; False plays the fail sound, shows the
// wrong marker, and the level restarts when it goes.
#include "levels/AnswerButtonLevel.h"

class Level24 : public AnswerButtonLevel {
    RB_COMPONENT(Level24)
public:
    void Win();
    void False();

    static void Bind(rb::ComponentTypeBuilder<Level24>& type);

protected:
    bool RestartsAfterWrong() const override { return true; }
};
