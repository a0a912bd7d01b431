#pragma once
// A pinch reveals Demand (what the level hides). With maxScaleFor4th 0 the
// pinch itself completes the level; otherwise Demand must complete it.
#include "levels/Pinch.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Level7 : public rb::Component {
    RB_COMPONENT(Level7)
public:
    rb::Ref<rb::GameObject> Demand;
    float maxScaleFor4th = 200;
    bool isFullScale = false;
    bool isWin = false;
    float initialPinchDistance = 0;

    void OnEnable() override { touches_.On(); }
    void OnDisable() override { touches_.Off(); }
    void OnStart() override;
    void OnUpdate() override;
    void Zoom(float input, bool isTouch);

    static void Bind(rb::ComponentTypeBuilder<Level7>& type);

private:
    pinch::MultiTouchScope touches_;
};
