#pragma once
// The approaching train: its object grows from its scene size towards
// targetSize (each frame by growthSpeed x frame time of what is left). If it
// grows past 0.6000047 in x before the player has acted (GameManager.VAlue
// still 0), the move is wrong: the cross shows once and the gameplay scene
// reloads 1 s later (real time). Once VAlue is non-zero it just grows on.
// While something covers the level (GameplayHandler::LevelCovered) it stands.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class TrainController : public rb::Component {
    RB_COMPONENT(TrainController)
public:
    static constexpr double kFailScale = 0.6000047;

    glm::vec3 targetSize{1, 1, 1};
    float growthSpeed = 0.1f;
    bool Ischeck = false;   // the fail test is off

    void OnStart() override;
    void OnUpdate() override;

    // Waits 1 s of real time, then loads the gameplay scene (build index 1).
    void DealyForSceneReload();

    static void Bind(rb::ComponentTypeBuilder<TrainController>& type);

private:
    bool failed_ = false;  // the fail fired; the reload is on its way
};
