#pragma once
// The pickup level's registry: the result objects, one per pickable object,
// and the caption hidden each time the level is shown.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Level48Handler : public rb::Component {
    RB_COMPONENT(Level48Handler)
public:
    rb::Ref<rb::GameObject> TextBox;  // hidden each time the handler is enabled
    static inline rb::Ref<Level48Handler> Instance;
    std::vector<rb::Ref<rb::GameObject>> ObjectTotal;  // one per PersonalIdentity

    static void Bind(rb::ComponentTypeBuilder<Level48Handler>& type);

    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;
};
