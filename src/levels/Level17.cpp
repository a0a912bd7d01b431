/*
 * Counts presses and plays a timed win scene on the fifth. ButtonPressed sets isWin before it
 * starts the routine, so presses during the scene add no count and cannot start a second one. The
 * win is reported only by the routine's last step.
 */
#include "levels/Level17.h"

#include "core/GameplayHandler.h"
#include "platform/scene/Routine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"

void Level17::ButtonPressed() {
    // Comes before the win check, so the button still sounds after the win.
    Play(&SoundManager::DownPress);
    if (isWin) return;
    ++val;
    HideMarkers();
    if (val != 5) return;
    isWin = true;
    ShowRight();
    if (auto* p = particalss.Get()) p->Play();
    Play(&SoundManager::SelectionClick);
    StartRoutine(rb::Routine("Level17Win")
                     .Do([this] {
                         for (auto& part : parts) SetShown(part, false);
                         if (auto* flow = GameplayHandler::instance.Get()) flow->OFF();
                         auto* d = dino.Get();
                         // Leaves only this step: without a dino the waits and the report still
                         // follow.
                         if (!d) return;
                         d->SetActive(true);
                         if (auto* target = dinohogRefPos.Get()) rb::Tweens::Move(d, target->Position(), 0.5f);
                         // Moves and grows in the same half second, so both are done well before
                         // the report.
                         rb::Tweens::Scale(d, 1.5f, 0.5f);
                     })
                     .Wait(1)
                     .Wait(1)
                     .Do([this] { ReportRight(); }));
}

void Level17::Bind(rb::ComponentTypeBuilder<Level17>& type) {
    BindAnswerFields(type)
        .Field("particalss", &Level17::particalss)
        .Field("val", &Level17::val)
        .Field("parts", &Level17::parts)
        .Field("dino", &Level17::dino)
        .Field("dinohogRefPos", &Level17::dinohogRefPos)
        .Method("ButtonPressed", &Level17::ButtonPressed);
}
