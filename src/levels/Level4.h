#pragma once
// Four light switches; the fourth is too small to press until spreading two
// fingers grows it to full size (all four grow together, within their
// limits). The level is won once every bulb is lit (the switches light
// them, wired in the scene). With `bulbs` and `bulbPosRef` set the bulbs
// then gather at bulbPosRef; the shipped level leaves them lit in place.
#include <vector>

#include "levels/Pinch.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiButton.h"

class Level4 : public rb::Component {
    RB_COMPONENT(Level4)
public:
    rb::Ref<rb::GameObject> Answer;
    rb::Ref<rb::UiButton> switch_4;
    rb::Ref<rb::GameObject> btn_1, btn_2, btn_3, btn_4;  // sized by their rect's width and height
    std::vector<rb::Ref<rb::GameObject>> lightBulbs;
    float maxScale = 350, minScale = 250;
    float maxScaleFor4th = 200, minScaleFor4th = 35;
    float zoomSpeed = 0.1f;  // size per pixel of pinch
    bool isFullScale = false;
    bool isWin = false;
    float initialPinchDistance = 0;
    std::vector<rb::Ref<rb::GameObject>> bulbs;
    rb::Ref<rb::GameObject> bulbPosRef;

    static constexpr float kGatherSeconds = 1;

    void OnEnable() override { touches_.On(); }
    void OnDisable() override { touches_.Off(); }
    void OnStart() override;
    void OnUpdate() override;
    void Zoom(float input, bool isTouch);

    static void Bind(rb::ComponentTypeBuilder<Level4>& type);

private:
    pinch::MultiTouchScope touches_;
};
