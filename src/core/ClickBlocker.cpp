/*
 * Counts the enabled blockers in the run state and clears the tapped flag only when the count is
 * zero.
 */
#include "core/ClickBlocker.h"

#include "core/GameManager.h"
#include "core/RunState.h"

void ClickBlocker::OnEnable() {
    ++RunState::Current().clickBlockers;
    GameManager::Instance().Tapped = true;
}

void ClickBlocker::OnDisable() {
    int& active = RunState::Current().clickBlockers;
    if (active > 0) --active;
    if (active == 0) GameManager::Instance().Tapped = false;
}
