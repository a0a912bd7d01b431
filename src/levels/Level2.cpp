/*
 * Judges an answer by the number its button passes and plays one of two win scenes. ButtonPressed
 * reports the win at once, then starts a routine that ends in MoveHedgehog; level25 chooses the
 * scene.
 */
#include "levels/Level2.h"

#include "platform/scene/Routine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"

void Level2::ButtonPressed(int val) {
    if (isWin) return;
    HideMarkers();
    // Any value but 100 is wrong, and isWin stays false so the player can try again.
    if (val != 100) {
        Play(&SoundManager::OnFail);
        ShowWrong();
        return;
    }
    Play(&SoundManager::SelectionClick);
    ShowRight();
    isWin = true;
    ReportRight();
    if (level25) {
        StartRoutine(rb::Routine("Level25Win")
                         .Do([this] {
                             for (auto& o : otherObjects) SetShown(o, false);
                             MoveHedgehog(true);
                         })
                         .Wait(1));
        return;
    }
    rb::Routine win("Level2Win");
    // With a storm the hedgehog waits one second behind it; without one this step is left out and
    // it moves straight away.
    if (thunderStorm) win.Do([this] { SetShown(thunderStorm, true); }).Wait(1);
    StartRoutine(std::move(win.Do([this] { MoveHedgehog(false); }).Wait(1)));
}

void Level2::MoveHedgehog(bool turnOver) {
    auto* hog = hedgeohog.Get();
    auto* target = hedgeohogRefPos.Get();
    if (!hog) return;
    // Without a target the hedgehog still turns and grows where it stands.
    if (target) rb::Tweens::Move(hog, target->Position(), 0.5f);
    if (turnOver) rb::Tweens::LocalRotate(hog, {0, 0, 180}, 1);
    rb::Tweens::Scale(hog, 2.0f, 0.5f);
}

void Level2::Bind(rb::ComponentTypeBuilder<Level2>& type) {
    BindAnswerFields(type)
        .Field("hedgeohog", &Level2::hedgeohog)
        .Field("hedgeohogRefPos", &Level2::hedgeohogRefPos)
        .Field("otherObjects", &Level2::otherObjects)
        .Field("level25", &Level2::level25)
        .Field("thunderStorm", &Level2::thunderStorm)
        .Method("ButtonPressed", &Level2::ButtonPressed);
}
