#pragma once
// While its object is active, level objects ignore input (GameManager.Tapped).
// Several may be active at once (the level's own and a popup's): input comes
// back when the last of them goes.
#include "platform/scene/Component.h"

class ClickBlocker : public rb::Component {
    RB_COMPONENT(ClickBlocker)
public:
    void OnEnable() override;
    void OnDisable() override;
};
