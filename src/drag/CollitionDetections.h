#pragma once
// A switch by contact: an object tagged "1" that enters it turns the circle
// collider `Obj` on (the blunt pin's sharpener makes the balloon poppable).
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class CollitionDetections : public rb::Component {
    RB_COMPONENT(CollitionDetections)
public:
    rb::Ref<rb::CircleCollider2D> Obj;

    static void Bind(rb::ComponentTypeBuilder<CollitionDetections>& type);

    void OnTriggerEnter2D(rb::Collider2D& collision) override;
};
