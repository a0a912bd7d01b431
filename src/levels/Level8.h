#pragma once
// The bucket with holes, answered with buttons: 5 is always right; 0 is
// right only once a bucket has been put in place (BucketPlaced), and before
// that shows the torn bucket with the wrong marker for a second. The win
// fills the bucket's water and reports 1 s later.
#include "levels/AnswerButtonLevel.h"
#include "platform/motion/Animator.h"
#include "platform/render/UiImage.h"

class Level8 : public AnswerButtonLevel {
    RB_COMPONENT(Level8)
public:
    rb::Ref<rb::GameObject> smallBucket, smallBucketTorn;
    rb::Ref<rb::Animator> _animator;   // bool parameter "water"
    rb::Ref<rb::UiImage> bucketWater;  // filled from 0 to 1
    bool bucketPlaced = false;         // lasts until the scene reloads

    void ButtonPressed(int val);
    void BucketPlaced() { bucketPlaced = true; }
    void AnimateWAter(bool state);

    static void Bind(rb::ComponentTypeBuilder<Level8>& type);

protected:
    void OnWrongHidden() override;
};
