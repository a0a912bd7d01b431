#pragma once
// The background-swap clicker: any hit swaps the sky and tree pictures of
// Level11Handler to its Sprites[0] and [1], optionally hides this object, and
// wins 1 s later (real time).
#include <glm/glm.hpp>

#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"

class LevelObjectClicker2 : public rb::Component {
    RB_COMPONENT(LevelObjectClicker2)
public:
    bool Specificly = false;  // a hit makes this object fully transparent
    glm::vec3 rotationAngle{0, 0, 360};
    float duration = 5;
    rb::RotateMode rotateMode = rb::RotateMode::Normal;

    void OnStart() override;
    void OnUpdate() override;

    // Endless rotation of Level1Handler.SelectionObjs[0] (for scene wiring).
    void Rotate();
    // Optional fade to transparent, wait 1 s (real time), report right.
    void DealyForLevelComplete();

    static void Bind(rb::ComponentTypeBuilder<LevelObjectClicker2>& type);

private:
    bool rightTaken_ = false;  // DealyForLevelComplete has started
};
