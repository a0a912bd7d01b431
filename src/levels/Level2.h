#pragma once
// Answer buttons around a hedgehog: the right button passes 100. On the win
// the storm shows and the hedgehog goes to its target (the plain level), or
// the path signs go and the hedgehog rolls down, turned over (`level25`).
#include <vector>

#include "levels/AnswerButtonLevel.h"

class Level2 : public AnswerButtonLevel {
    RB_COMPONENT(Level2)
public:
    rb::Ref<rb::GameObject> hedgeohog;
    rb::Ref<rb::GameObject> hedgeohogRefPos;   // the hedgehog's target position
    std::vector<rb::Ref<rb::GameObject>> otherObjects;
    bool level25 = false;
    rb::Ref<rb::GameObject> thunderStorm;

    void ButtonPressed(int val);

    static void Bind(rb::ComponentTypeBuilder<Level2>& type);

private:
    void MoveHedgehog(bool turnOver);
};
