/*
 * Watches for a pinch and, once isFullScale is set, reports the win a single time, with isWin as
 * the latch.
 */
#include "levels/Level7.h"

#include <cmath>

#include "core/GameplayHandler.h"
#include "platform/scene/ComponentRegistry.h"

void Level7::OnStart() { rb::Input::SetTouchesDrivePointer(true); }

void Level7::OnUpdate() {
    if (isWin) return;
    if (!isFullScale) {
        float change = 0;
        if (!pinch::TakenElsewhere(*this) && pinch::Step(initialPinchDistance, change)) Zoom(std::fabs(change), true);
    }
    // Tested again because Zoom may have set isFullScale just above: with maxScaleFor4th 0 the win
    // is reported in the same frame as the pinch.
    if (!isFullScale) return;
    isWin = true;
    if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
}

// Both arguments are ignored: a change that pinch::Step accepts counts, whatever its size.
void Level7::Zoom(float, bool) {
    if (maxScaleFor4th == 0) isFullScale = true;
    if (Demand) Demand->SetActive(true);
}

void Level7::Bind(rb::ComponentTypeBuilder<Level7>& type) {
    type.Field("Demand", &Level7::Demand)
        .Field("maxScaleFor4th", &Level7::maxScaleFor4th)
        .Field("isFullScale", &Level7::isFullScale)
        .Field("isWin", &Level7::isWin)
        .Field("initialPinchDistance", &Level7::initialPinchDistance);
}
