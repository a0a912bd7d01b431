#pragma once
// Reacts to the engine's press on its own collider (not to the tap block):
// grows to 1.2 over 1 s, then slides to local (39, 264) over 1 s. Never reports.
#include "platform/scene/Component.h"

class OnMouseDownCheck : public rb::Component {
    RB_COMPONENT(OnMouseDownCheck)
public:
    void OnPointerDown() override;
};
