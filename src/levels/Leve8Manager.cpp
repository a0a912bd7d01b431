/*
 * Gives other level code one place to reach the bucket, the water and the jet, and plays the spill
 * as a timed routine over them.
 */
#include "levels/Leve8Manager.h"

#include "levels/ClickerTap.h"
#include "levels/Level8Click.h"
#include "platform/scene/ComponentRegistry.h"

void Leve8Manager::OnStart() {
    instance = this;
    // The placed-bucket flag is class-wide: without this a restarted level
    // would still believe the bucket of the last attempt is under the tap.
    Level8Click::bucketPlaced = false;
}

void Leve8Manager::OnDestroy() {
    // A manager destroyed after a newer one has started must not clear the newer registration.
    if (instance == this) instance.Reset();
}

void Leve8Manager::CallingActivefalse() {
    // Returns at once, with the steps run later by the routine: counted from the call, the swap
    // comes at 0.1 s and the way back at 1.1 s.
    StartRoutine(rb::Routine("CallingActivefalse")
                     .WaitRealtime(0.1)
                     .Do([this] {
                         ClickerTap::Show(wrongbukit, false);
                         ClickerTap::Show(WaterFlow, true);
                     })
                     .WaitRealtime(1)
                     .Do([this] {
                         ClickerTap::Show(wrongbukit, true);
                         ClickerTap::Show(WaterFlow, false);
                         if (auto* jet = WaterPartical.Get()) jet->Stop();
                     }));
}

void Leve8Manager::Bind(rb::ComponentTypeBuilder<Leve8Manager>& type) {
    type.Field("wrongbukit", &Leve8Manager::wrongbukit)
        .Field("WaterFlow", &Leve8Manager::WaterFlow)
        .Field("WaterPartical", &Leve8Manager::WaterPartical)
        .Method("CallingActivefalse", &Leve8Manager::CallingActivefalse);
}
