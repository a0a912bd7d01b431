#pragma once
// While its object is active, level objects ignore input.
#include "platform/scene/Component.h"

class ClickBlocker : public rb::Component {
    RB_COMPONENT(ClickBlocker)
public:
    void OnEnable() override;
    void OnDisable() override;
};
