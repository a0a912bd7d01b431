#pragma once
// The laser's emitter. From the start it casts its beam every frame from
// `laserStartPoint` along that point's forward axis (taken once, on start),
// drawn by the line renderer on its own object: to the first collider, or
// 200 units on when it meets nothing. A mirror it reaches lights up and casts
// its own beam (LaserReflector).
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Object.h"

class LaserSource : public rb::Component {
    RB_COMPONENT(LaserSource)
public:
    static constexpr float kMissLength = 200;

    rb::Ref<rb::GameObject> laserStartPoint;

    static void Bind(rb::ComponentTypeBuilder<LaserSource>& type);

    glm::vec3 direction{0, 0, 1};        // set on start
    rb::Ref<rb::LineRenderer> lr;        // set on start
    rb::Ref<rb::GameObject> tempReflector;  // the mirror the beam last reached

    void OnStart() override;
    void OnUpdate() override;
};
