#pragma once
// The face clicker: tapping the right object (Identity 0) makes the face on
// Playyer happy and wins; a wrong one makes it sad for 1 s and reports wrong.
// It reacts even while the tap block is up, and gives no press feedback.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Sprite.h"

class Level4Clicker : public rb::Component {
    RB_COMPONENT(Level4Clicker)
public:
    rb::Sprite Happy;
    rb::Sprite Sad;
    rb::Sprite NormalCondition;
    rb::Ref<rb::GameObject> Playyer;   // carries the face's sprite renderer
    int Identity = 0;                  // 0 = right

    void OnUpdate() override;

    // Sad face, wrong report and sound; 1 s later (real time) the normal face.
    void DealyForWrongSelection();

    static void Bind(rb::ComponentTypeBuilder<Level4Clicker>& type);

private:
    void SetFace(const rb::Sprite& face);
};
