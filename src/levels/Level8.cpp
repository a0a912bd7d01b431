/*
 * Judges button answers and plays the matching picture changes. ButtonPressed leads a right answer
 * to a delayed report and a too-early 0 to the torn bucket, which OnWrongHidden later undoes.
 * bucketPlaced, set through BucketPlaced, decides which way 0 goes.
 */
#include "levels/Level8.h"

#include "platform/scene/Routine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"

void Level8::ButtonPressed(int val) {
    if (isWin) return;
    HideMarkers();
    if (val == 5 || (val == 0 && bucketPlaced)) {
        // Set before the 1 s wait, so a second press meanwhile can't start another report.
        isWin = true;
        ShowRight();
        Play(&SoundManager::SelectionClick);
        AnimateWAter(true);
        if (auto* water = bucketWater.Get()) rb::Tweens::Fill(water, 1, 2);
        StartRoutine(rb::Routine("Level8Win").Wait(1).Do([this] { ReportRight(); }));
        return;
    }
    // Values other than 0 and 5 do nothing beyond hiding the markers.
    if (val == 0) {
        Play(&SoundManager::OnFail);
        ShowWrong();
        SetShown(smallBucketTorn, true);
        SetShown(smallBucket, false);
    }
}

void Level8::AnimateWAter(bool state) {
    if (auto* animator = _animator.Get()) animator->SetBool("water", state);
}

// Puts back what the wrong answer changed, so the whole bucket is there for the next try.
void Level8::OnWrongHidden() {
    SetShown(smallBucket, true);
    SetShown(smallBucketTorn, false);
    AnimateWAter(false);
}

void Level8::Bind(rb::ComponentTypeBuilder<Level8>& type) {
    BindAnswerFields(type)
        .Field("smallBucket", &Level8::smallBucket)
        .Field("smallBucketTorn", &Level8::smallBucketTorn)
        .Field("_animator", &Level8::_animator)
        .Field("bucketWater", &Level8::bucketWater)
        .Field("bucketPlaced", &Level8::bucketPlaced)
        .Method("ButtonPressed", &Level8::ButtonPressed)
        .Method("BucketPlaced", &Level8::BucketPlaced)
        .Method("AnimateWAter", &Level8::AnimateWAter);
}
