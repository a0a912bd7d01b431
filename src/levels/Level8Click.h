#pragma once
// The water level's clicker, on the tap and on the buckets. Tapping the tap
// (levelManipulator, number 5) with a bucket placed under it pours and wins
// 2 s later, once; without a bucket the water spills and reports wrong.
// Tapping an ordinary bucket pulses the spilling bucket and reports wrong.
#include "core/RunState.h"
#include "platform/motion/Animation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class Level8Click : public rb::Component {
    RB_COMPONENT(Level8Click)
public:
    // Class-wide: the collision detector sets it when a "Water" object enters
    // it; the tap clears it when used; the level's Leve8Manager clears it when
    // the level starts.
    static inline bool& bucketPlaced = RunState::Current().bucketPlaced;

    float StartingScale = 1;   // press pulse of Leve8Manager.wrongbukit
    float EndingScale = 1;
    rb::Ref<rb::Animation> waterFillingAnim;
    bool levelManipulator = false;   // this is the tap
    int levelManipulatorNumber = 0;  // only 5 pours

    void OnUpdate() override;

    // Reports right and stops the jet (2 s after a good pour).
    void ClearLevel();
    // The wrong pour: jet, wrong report, spill; the jet stops 2 s later.
    void Wrong();

    static void Bind(rb::ComponentTypeBuilder<Level8Click>& type);

private:
    void Pour();
};
