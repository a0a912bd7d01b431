#pragma once
// Pinching shrinks btn_1 (the elephant) until it vanishes at minScale; the
// level is won once ObjBtn (the lid) is gone too: the box closes.
#include "levels/Pinch.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Level19 : public rb::Component {
    RB_COMPONENT(Level19)
public:
    rb::Ref<rb::GameObject> Answer, OpenBox, ClosedBox;
    rb::Ref<rb::GameObject> btn_1;
    rb::Ref<rb::GameObject> ObjBtn;
    float maxScale = 1, minScale = 0.35f;
    float zoomSpeed = 0.1f;  // scale per pixel of pinch
    bool isFullScale = false;
    bool isWin = false;
    float initialPinchDistance = 0;

    void OnEnable() override { touches_.On(); }
    void OnDisable() override { touches_.Off(); }
    void OnStart() override;
    void OnUpdate() override;
    void Zoom(float input, bool isTouch);

    static void Bind(rb::ComponentTypeBuilder<Level19>& type);

private:
    pinch::MultiTouchScope touches_;
};
