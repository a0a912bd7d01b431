/*
 * Shrinks an object by pinching and wins once it and a second object are both gone. OnUpdate feeds
 * each pinch step to Zoom, which hides btn_1 and sets isFullScale at the smallest size. From then
 * on OnUpdate only waits for ObjBtn to be inactive.
 */
#include "levels/Level19.h"

#include <algorithm>

#include "core/GameplayHandler.h"
#include "core/SoundManager.h"
#include "platform/scene/ComponentRegistry.h"

void Level19::OnStart() { rb::Input::SetTouchesDrivePointer(true); }

void Level19::OnUpdate() {
    if (isWin) return;
    if (!isFullScale) {
        float change = 0;
        if (!pinch::TakenElsewhere(*this) && pinch::Step(initialPinchDistance, change)) Zoom(change, true);
    }
    // Read again after Zoom, so the win can come in the same frame as the last pinch step. A
    // missing ObjBtn counts as gone.
    if (!isFullScale) return;
    if (ObjBtn && ObjBtn->ActiveSelf()) return;
    isWin = true;
    if (SoundManager::instance) SoundManager::instance->PlayEffect(SoundManager::instance->SelectionClick);
    if (Answer) Answer->SetActive(true);
    if (ClosedBox) ClosedBox->SetActive(true);
    if (OpenBox) OpenBox->SetActive(false);
    if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
}

void Level19::Zoom(float input, bool isTouch) {
    if (!btn_1) return;
    // With the defaults, a change of -3 takes scale 1 to 0.7, and -10 would give 0 but is held at
    // 0.35. minScale must not exceed maxScale, as std::clamp requires.
    const float scale =
        std::clamp(btn_1->LocalScale().x + zoomSpeed * (isTouch ? input : -input), minScale, maxScale);
    // Exact equality is enough, because clamp returns the bound itself.
    if (scale == minScale) {
        btn_1->SetActive(false);
        isFullScale = true;
    }
    btn_1->SetLocalScale({scale, scale, 0});
}

void Level19::Bind(rb::ComponentTypeBuilder<Level19>& type) {
    type.Field("Answer", &Level19::Answer)
        .Field("OpenBox", &Level19::OpenBox)
        .Field("ClosedBox", &Level19::ClosedBox)
        .Field("btn_1", &Level19::btn_1)
        .Field("ObjBtn", &Level19::ObjBtn)
        .Field("maxScale", &Level19::maxScale)
        .Field("minScale", &Level19::minScale)
        .Field("zoomSpeed", &Level19::zoomSpeed)
        .Field("isFullScale", &Level19::isFullScale)
        .Field("isWin", &Level19::isWin)
        .Field("initialPinchDistance", &Level19::initialPinchDistance);
}
