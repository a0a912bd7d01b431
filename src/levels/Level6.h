#pragma once
// Answer buttons about the rooster's egg: the right button passes 100. The
// first right press punches the egg, swaps the egg pictures for the laughing
// rooster and reports the win 1.5 s later. Holding a keyboard's space key
// punches the egg too.
#include <glm/glm.hpp>

#include "levels/AnswerButtonLevel.h"
#include "platform/render/ParticleSystem.h"

class Level6 : public AnswerButtonLevel {
    RB_COMPONENT(Level6)
public:
    rb::Ref<rb::ParticleSystem> Particalsss;
    rb::Ref<rb::GameObject> simple_1, simple_2, simple_3;  // egg pictures
    int a = 0;                                           // right presses counted
    rb::Ref<rb::GameObject> egg;
    glm::vec3 punch{0.2f, 0.2f, 0};
    float duration = 0.5f;

    void OnUpdate() override;
    void ButtonPressed(int val);

    static void Bind(rb::ComponentTypeBuilder<Level6>& type);

private:
    void PunchEgg();
};
