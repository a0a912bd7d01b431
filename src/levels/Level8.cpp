/*
 * Each press before the win first hides the old markers, then either wins or shows the torn
 * bucket. The torn picture lasts until OnWrongHidden puts the whole bucket back. Values other than
 * 0 and 5 only hide the markers.
 */
#include "levels/Level8.h"

#include "platform/scene/Routine.h"
#include "platform/motion/Tween.h"

void Level8::ButtonPressed(int val) {
    if (isWin) return;
    HideMarkers();
    if (val == 5 || (val == 0 && bucketPlaced)) {
        // Set before the 1 s wait, so that a second press cannot start another report.
        isWin = true;
        ShowRight();
        Play(&SoundManager::SelectionClick);
        AnimateWAter(true);
        if (auto* water = bucketWater.Get()) rb::Tweens::Fill(water, 1, 2);
        StartRoutine(rb::Routine("Level8Win").Wait(1).Do([this] { ReportRight(); }));
        return;
    }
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

void Level8::OnWrongHidden() {
    SetShown(smallBucket, true);
    SetShown(smallBucketTorn, false);
    AnimateWAter(false);
}
