/*
 * Registers the number that a released line's matchId must equal.
 */
#include "puzzles/ObjectMatchForm.h"

#include "platform/scene/ComponentRegistry.h"

void ObjectMatchForm::Bind(rb::ComponentTypeBuilder<ObjectMatchForm>& type) {
    type.Field("matchId", &ObjectMatchForm::matchId);
}
