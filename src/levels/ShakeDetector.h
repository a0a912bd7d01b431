#pragma once
// Shake the phone to reveal something: when the accelerometer reads at least
// `shakeDetectionThreshold` g (squared length against the squared threshold)
// and `minShakeInterval` seconds have passed since start or the last shake,
// `Obj` shows and the box collider `Stone` comes on ("Shake detected!" in the
// debug log). Reports nothing to the flow controller.
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class ShakeDetector : public rb::Component {
    RB_COMPONENT(ShakeDetector)
public:
    float shakeDetectionThreshold = 2;  // g
    float minShakeInterval = 0.5f;      // seconds between two shakes
    float sqrShakeDetectionThreshold = 0;  // set on start
    float timeSinceLastShake = 0;
    rb::Ref<rb::GameObject> Obj;          // shown by a shake
    rb::Ref<rb::BoxCollider2D> Stone;     // enabled by a shake

    void OnStart() override;
    void OnUpdate() override;

    static void Bind(rb::ComponentTypeBuilder<ShakeDetector>& type);
};
