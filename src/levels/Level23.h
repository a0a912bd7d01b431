#pragma once
// Answer buttons about the dizzy cat: Win stops the cat's animator and
// reports; False shows the wrong marker (no sound) and the level restarts
// when it goes.
#include "levels/AnswerButtonLevel.h"

class Level23 : public AnswerButtonLevel {
    RB_COMPONENT(Level23)
public:
    rb::Ref<rb::GameObject> Cat;  // holds an animator

    void Win();
    void False();

    static void Bind(rb::ComponentTypeBuilder<Level23>& type);

protected:
    bool RestartsAfterWrong() const override { return true; }
};
