#pragma once
// Hides Obj every time the object that carries this component is enabled;
// never shows it again.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class OffValue : public rb::Component {
    RB_COMPONENT(OffValue)
public:
    rb::Ref<rb::GameObject> Obj;

    void OnEnable() override;

    static void Bind(rb::ComponentTypeBuilder<OffValue>& type);
};
