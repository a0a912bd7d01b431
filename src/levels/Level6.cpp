/*
 * Runs a level answered by buttons: presses come in through ButtonPressed, which either shows the
 * wrong marker or starts the win. The win is split between what happens at the press and a routine
 * that swaps the pictures and reports later; isWin, set at the press, shuts out further answers
 * meanwhile. PunchEgg serves both the win and the per-frame key check.
 */
#include "levels/Level6.h"

#include "platform/input/Input.h"
#include "platform/scene/Routine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"

void Level6::OnUpdate() {
    AnswerButtonLevel::OnUpdate();
    // A held key calls PunchEgg every frame, each call cutting the last punch short; isWin is not
    // consulted.
    if (rb::Input::KeyHeld(rb::Key::Space)) PunchEgg();
}

// The press sound comes before the isWin check, so buttons still sound after the win but change
// nothing.
void Level6::ButtonPressed(int val) {
    Play(&SoundManager::DownPress);
    if (isWin) return;
    HideMarkers();
    if (val == 100) {
        if (a != 0) return;
        a = 1;
        Play(&SoundManager::LetsPlay);
        isWin = true;
        if (auto* p = Particalsss.Get()) p->Play();
        timeActive = 1;
        PunchEgg();
        StartRoutine(rb::Routine("Level6Win")
                         .Wait(0.5)
                         .Do([this] {
                             SetShown(simple_1, false);
                             SetShown(simple_2, false);
                             SetShown(simple_3, true);
                         })
                         .Wait(1)
                         .Do([this] {
                             SetShown(Answer_Btn_2, true);
                             ReportRight();
                         }));
        return;
    }
    Play(&SoundManager::OnFail);
    ShowWrong();
}

void Level6::PunchEgg() {
    auto* o = egg.Get();
    if (!o) return;
    // A punch starts from the scale it finds: finish the one running first,
    // so that punches in a row always spring back to the egg's own size.
    rb::Tweens::Kill(o, true);
    rb::Tweens::PunchScale(o, punch, duration, 10, 1);
}

void Level6::Bind(rb::ComponentTypeBuilder<Level6>& type) {
    BindAnswerFields(type)
        .Field("Particalsss", &Level6::Particalsss)
        .Field("simple_1", &Level6::simple_1)
        .Field("simple_2", &Level6::simple_2)
        .Field("simple_3", &Level6::simple_3)
        .Field("a", &Level6::a)
        .Field("egg", &Level6::egg)
        .Field("punch", &Level6::punch)
        .Field("duration", &Level6::duration)
        .Method("ButtonPressed", &Level6::ButtonPressed);
}
