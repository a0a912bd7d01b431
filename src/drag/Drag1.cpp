/*
 * Gates input on the shared Tapped flag, read afresh at each check.
 */
#include "drag/Drag1.h"

#include "core/GameManager.h"

void Drag1::OnStart() { GameManager::Instance().Tapped = false; }
bool Drag1::InputBlocked() const { return GameManager::Instance().Tapped; }
