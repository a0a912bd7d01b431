#pragma once
// Makes oBJECT follow the object that carries this component: shown while
// it is enabled, hidden when it is disabled.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class OBJEOFFF : public rb::Component {
    RB_COMPONENT(OBJEOFFF)
public:
    rb::Ref<rb::GameObject> oBJECT;

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(rb::ComponentTypeBuilder<OBJEOFFF>& type);
};
