/*
 * Publishes the most recently started component in the class-wide Instance, and clears it on
 * destruction only while it still refers to that component.
 */
#include "drag/PickupRight_Left_48.h"

#include "platform/scene/ComponentRegistry.h"

void PickupRight_Left_48::OnStart() { Instance = this; }

void PickupRight_Left_48::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

void PickupRight_Left_48::Bind(rb::ComponentTypeBuilder<PickupRight_Left_48>& type) {
    type.Field("PersonalIdentity", &PickupRight_Left_48::PersonalIdentity)
        .Field("identity", &PickupRight_Left_48::identity);
}
