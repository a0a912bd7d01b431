/*
 * Adds the press sound to the layered drag and registers the lock flag beside the fields the base
 * binds.
 */
#include "drag/BalloonDrag.h"

#include "core/SoundManager.h"
#include "platform/scene/ComponentRegistry.h"

void BalloonDrag::OnPicked() {
    if (auto* s = SoundManager::instance.Get()) s->PlayEffect(s->buttonClick);
}

void BalloonDrag::Bind(rb::ComponentTypeBuilder<BalloonDrag>& type) {
    BindLayeredFields(type);
    type.Field("IsCheck", &BalloonDrag::IsCheck);
}
