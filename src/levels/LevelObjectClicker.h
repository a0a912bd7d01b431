#pragma once
// The general tap-the-right-object clicker. Every frame with a press (and no
// tap block) it plays the press sound and the click particle; on a hit it
// pulses SelectionObjs[CurrentIbject] of Level1Handler and reports: index 0
// is right, any other index wrong. Options add a rearrangement, a spin and
// grow before a delayed report, a sprite swap or a sad boy.
#include <glm/glm.hpp>

#include "platform/motion/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Sprite.h"

class LevelObjectClicker : public rb::Component {
    RB_COMPONENT(LevelObjectClicker)
public:
    int CurrentIbject = 0;            // index in Level1Handler.SelectionObjs; 0 = right
    float StartingScale = 1;          // press pulse peak
    float EndingScale = 1;            // press pulse rest
    bool Level1Bool = false;          // right tap also moves Level1Handler.Extra
    bool PlayerScaleUp = false;       // right tap spins and grows, reports 2 s later
    bool CheckForSpriteChange = false;// right tap swaps to Level8Sprite and moves
    bool TVLevel = false;             // any hit makes Boy sad
    rb::Ref<rb::SpriteRenderer> Boy;
    rb::Sprite BoySadImag;
    bool DemandLevelCheck = false;    // the delayed report skips the grow
    bool DemandLevelCheck11 = false;  // every press shows the first child
    glm::vec3 rotationAngle{0, 0, 360};
    float duration = 5;
    rb::RotateMode rotateMode = rb::RotateMode::Normal;

    void OnStart() override;
    void OnUpdate() override;

    // Endless rotation of SelectionObjs[0]: rotationAngle over `duration`,
    // Linear, incremental loops.
    void Rotate();
    // Spin, grow (unless DemandLevelCheck), wait 2 s real time, report right.
    void DealyForLevelComplete();

    static void Bind(rb::ComponentTypeBuilder<LevelObjectClicker>& type);

private:
    void RightTap(glm::vec3 point);
    bool rightTaken_ = false;  // DealyForLevelComplete has started
};
