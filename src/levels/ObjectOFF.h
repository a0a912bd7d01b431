#pragma once
// Hides Objectf every time the object that carries this component is
// enabled; never shows it again.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class ObjectOFF : public rb::Component {
    RB_COMPONENT(ObjectOFF)
public:
    rb::Ref<rb::GameObject> Objectf;

    void OnEnable() override;

    static void Bind(rb::ComponentTypeBuilder<ObjectOFF>& type);
};
