#pragma once
// Level 31's registration: on start it records itself as Instance (cleared
// when it goes). Nothing else.
#include "platform/scene/Component.h"

class Level31 : public rb::Component {
    RB_COMPONENT(Level31)
public:
    static inline rb::Ref<Level31> Instance;

    void OnStart() override { Instance = this; }
    void OnDestroy() override {
        if (Instance.Get() == this) Instance = nullptr;
    }
};
