#pragma once
// A pickable object of the pickup level: which result object it stands for.
// Every instance registers itself on start; the claw compares tags with the
// `identity` of the last one, so all of them carry the same `identity`.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class PickupRight_Left_48 : public rb::Component {
    RB_COMPONENT(PickupRight_Left_48)
public:
    static inline rb::Ref<PickupRight_Left_48> Instance;

    int PersonalIdentity = 0;  // index into Level48Handler.ObjectTotal
    std::string identity;      // the tag of the pickable objects

    static void Bind(rb::ComponentTypeBuilder<PickupRight_Left_48>& type);

    void OnStart() override;
    void OnDestroy() override;
};
