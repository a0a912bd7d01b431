#pragma once
// Marks the background-music object ("BgSound"): the first one survives scene
// changes, later copies remove themselves.
#include "platform/scene/Component.h"

class BgSoundController : public rb::Component {
    RB_COMPONENT(BgSoundController)
public:
    static inline rb::Ref<BgSoundController> instance;
    static BgSoundController* Instance() { return instance.Get(); }

    void OnCreate() override;
};
