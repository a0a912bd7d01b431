/*
 * Clears the shared Tapped flag on start and refuses input whenever that flag is set.
 */
#include "drag/Drag1.h"

#include "core/GameManager.h"
#include "platform/scene/ComponentRegistry.h"

void Drag1::OnStart() { GameManager::Instance().Tapped = false; }
bool Drag1::InputBlocked() const { return GameManager::Instance().Tapped; }

void Drag1::Bind(rb::ComponentTypeBuilder<Drag1>& type) {
    BindLayeredFields(type);
}
