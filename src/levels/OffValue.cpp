/*
 * Deactivates the referenced object whenever this component is enabled, if one is set.
 */
#include "levels/OffValue.h"

#include "platform/scene/ComponentRegistry.h"

void OffValue::OnEnable() {
    if (auto* o = Obj.Get()) o->SetActive(false);
}

void OffValue::Bind(rb::ComponentTypeBuilder<OffValue>& type) {
    type.Field("Obj", &OffValue::Obj);
}
