#pragma once
// What a laser beam is aimed at: `Glow` shows exactly in the frames a beam
// ends on this object's 3D collider.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class LaserTarget : public rb::Component {
    RB_COMPONENT(LaserTarget)
public:
    rb::Ref<rb::GameObject> Glow;

    static void Bind(rb::ComponentTypeBuilder<LaserTarget>& type);

    void Hit();  // a beam ends here this frame
    bool Lit() const;
    void OnLateUpdate() override;

private:
    uint64_t litFrame_ = 0;
    bool hit_ = false;
};
