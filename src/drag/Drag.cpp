/*
 * Binds the layered drag's shared fields first, then its two switches.
 */
#include "drag/Drag.h"

#include "platform/scene/ComponentRegistry.h"

void Drag::Bind(rb::ComponentTypeBuilder<Drag>& type) {
    BindLayeredFields(type);
    type.Field("isBackFalse", &Drag::isBackFalse).Field("off", &Drag::off);
}
