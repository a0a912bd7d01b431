/*
 * Exposes the scale that Level20 steps towards and Level20_Pin checks.
 */
#include "levels/Level20_Object.h"

#include "platform/scene/ComponentRegistry.h"

void Level20_Object::Bind(rb::ComponentTypeBuilder<Level20_Object>& type) {
    type.Field("TargetScale", &Level20_Object::TargetScale);
}
