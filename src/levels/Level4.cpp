/*
 * Grows the buttons with a pinch, then waits for the bulbs. OnUpdate passes each change in finger
 * distance to Zoom until Zoom sets isFullScale; from then on pinches are ignored and the bulbs are
 * checked every frame until the win.
 */
#include "levels/Level4.h"

#include <algorithm>

#include "core/GameplayHandler.h"
#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
float Width(const rb::GameObject* o) { return o && o->Rect() ? o->Rect()->sizeDelta.x : 0; }
void SetSize(rb::GameObject* o, float size) {
    if (o && o->Rect()) o->Rect()->sizeDelta = {size, size};
}
} // namespace

void Level4::OnStart() { rb::Input::SetTouchesDrivePointer(true); }

void Level4::OnUpdate() {
    if (isWin) return;
    if (!isFullScale) {
        float change = 0;
        if (!pinch::TakenElsewhere(*this) && pinch::Step(initialPinchDistance, change)) Zoom(change, true);
    }
    // Tested again rather than in an else, since Zoom may have just reached full size.
    if (!isFullScale) return;
    for (auto& bulb : lightBulbs)
        if (!bulb || !bulb->ActiveSelf()) return;
    isWin = true;
    if (Answer) Answer->SetActive(true);
    if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
    if (bulbPosRef)
        for (auto& bulb : bulbs)
            if (bulb) rb::Tweens::Move(bulb.Get(), bulbPosRef->Position(), kGatherSeconds);
}

void Level4::Zoom(float input, bool isTouch) {
    // At a zoomSpeed of 0.1, spreading by 100 pixels adds 10; the fourth button needs 1650 pixels
    // to go from 35 to 200.
    const float step = zoomSpeed * (isTouch ? input : -input);
    // The first button's width sets the size of the first three. Each minimum must not exceed its
    // maximum, as std::clamp requires.
    const float size = std::clamp(Width(btn_1.Get()) + step, minScale, maxScale);
    const float size4 = std::clamp(Width(btn_4.Get()) + step, minScaleFor4th, maxScaleFor4th);
    // Exact comparison works because clamp returns the limit itself.
    if (size4 == maxScaleFor4th) {
        if (switch_4) switch_4->SetInteractable(true);
        isFullScale = true;
    }
    SetSize(btn_1.Get(), size);
    SetSize(btn_2.Get(), size);
    SetSize(btn_3.Get(), size);
    SetSize(btn_4.Get(), size4);
}

void Level4::Bind(rb::ComponentTypeBuilder<Level4>& type) {
    type.Field("Answer", &Level4::Answer)
        .Field("switch_4", &Level4::switch_4)
        .Field("btn_1", &Level4::btn_1)
        .Field("btn_2", &Level4::btn_2)
        .Field("btn_3", &Level4::btn_3)
        .Field("btn_4", &Level4::btn_4)
        .Field("lightBulbs", &Level4::lightBulbs)
        .Field("maxScale", &Level4::maxScale)
        .Field("minScale", &Level4::minScale)
        .Field("maxScaleFor4th", &Level4::maxScaleFor4th)
        .Field("minScaleFor4th", &Level4::minScaleFor4th)
        .Field("zoomSpeed", &Level4::zoomSpeed)
        .Field("isFullScale", &Level4::isFullScale)
        .Field("isWin", &Level4::isWin)
        .Field("initialPinchDistance", &Level4::initialPinchDistance)
        .Field("bulbs", &Level4::bulbs)
        .Field("bulbPosRef", &Level4::bulbPosRef);
}
