/*
 * Copies this component's enabled state to the active state of the referenced object; an empty
 * reference is skipped.
 */
#include "levels/OBJEOFFF.h"

#include "platform/scene/ComponentRegistry.h"

void OBJEOFFF::OnEnable() {
    if (auto* o = oBJECT.Get()) o->SetActive(true);
}

void OBJEOFFF::OnDisable() {
    if (auto* o = oBJECT.Get()) o->SetActive(false);
}

void OBJEOFFF::Bind(rb::ComponentTypeBuilder<OBJEOFFF>& type) {
    type.Field("oBJECT", &OBJEOFFF::oBJECT);
}
