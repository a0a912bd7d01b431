#pragma once
// Makes oBJECT follow the object that carries this component: shown while
// it is enabled, hidden when it is disabled.
#include "platform/Component.h"
#include "platform/GameObject.h"

class OBJEOFFF : public rb::Component {
    RB_COMPONENT(OBJEOFFF)
public:
    rb::Ref<rb::GameObject> oBJECT;

    void OnEnable() override;
    void OnDisable() override;
};
