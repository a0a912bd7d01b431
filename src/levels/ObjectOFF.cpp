/*
 * Switches the referenced object off on each enable; an empty reference is skipped.
 */
#include "levels/ObjectOFF.h"

#include "platform/scene/ComponentRegistry.h"

void ObjectOFF::OnEnable() {
    if (auto* o = Objectf.Get()) o->SetActive(false);
}

void ObjectOFF::Bind(rb::ComponentTypeBuilder<ObjectOFF>& type) {
    type.Field("Objectf", &ObjectOFF::Objectf);
}
