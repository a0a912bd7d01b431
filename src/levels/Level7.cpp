/*
 * Closing or spreading two fingers counts alike, since only the size of the change is passed on;
 * Zoom ignores even that and just shows Demand, and OnUpdate reports once isFullScale is set.
 */
#include "levels/Level7.h"

#include <cmath>

#include "core/GameplayHandler.h"

void Level7::OnStart() { rb::Input::SetTouchesDrivePointer(true); }

void Level7::OnUpdate() {
    if (isWin) return;
    if (!isFullScale) {
        float change = 0;
        if (!pinch::TakenElsewhere(*this) && pinch::Step(initialPinchDistance, change)) Zoom(std::fabs(change), true);
    }
    if (!isFullScale) return;
    isWin = true;
    if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
}

void Level7::Zoom(float, bool) {
    if (maxScaleFor4th == 0) isFullScale = true;
    if (Demand) Demand->SetActive(true);
}
