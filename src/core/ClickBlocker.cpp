#include "core/ClickBlocker.h"

#include "core/GameManager.h"

void ClickBlocker::OnEnable() { GameManager::Instance().Tapped = true; }
void ClickBlocker::OnDisable() { GameManager::Instance().Tapped = false; }
