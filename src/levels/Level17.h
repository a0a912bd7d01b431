#pragma once
// One button pressed a set number of times: the fifth press breaks the rock
// away, brings the dino out and reports the win 2 s later. Presses one to
// four only play the press sound.
#include <vector>

#include "levels/AnswerButtonLevel.h"
#include "platform/render/ParticleSystem.h"

class Level17 : public AnswerButtonLevel {
    RB_COMPONENT(Level17)
public:
    rb::Ref<rb::ParticleSystem> particalss;
    int val = 0;                                 // presses counted
    std::vector<rb::Ref<rb::GameObject>> parts;  // hidden on the win
    rb::Ref<rb::GameObject> dino;
    rb::Ref<rb::GameObject> dinohogRefPos;       // the dino's target position

    void ButtonPressed();

    static void Bind(rb::ComponentTypeBuilder<Level17>& type);
};
