#pragma once
// Delivers its doll when the doll's collider begins touching otherUIObject:
// at the right size and in order it is packed (hidden); out of order the
// fail sound and the wrong marker, at the wrong size only the marker.
#include "levels/Level20.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Level20_Pin : public rb::Component {
    RB_COMPONENT(Level20_Pin)
public:
    rb::Ref<Level20> player;
    rb::Ref<rb::GameObject> otherUIObject;

    void OnCollisionEnter2D(rb::Collider2D& other) override;

    static void Bind(rb::ComponentTypeBuilder<Level20_Pin>& type);
};
