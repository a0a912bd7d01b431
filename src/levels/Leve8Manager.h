#pragma once
// The registry of the water level: the bucket that spills, the spilled water
// and the jet from the tap. Registers itself as instance on start, and starts
// the level with no bucket placed.
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Leve8Manager : public rb::Component {
    RB_COMPONENT(Leve8Manager)
public:
    static inline rb::Ref<Leve8Manager> instance;

    rb::Ref<rb::GameObject> wrongbukit;          // the bucket that spills
    rb::Ref<rb::GameObject> WaterFlow;           // the spilled water
    rb::Ref<rb::ParticleSystem> WaterPartical;   // the jet from the tap

    void OnStart() override;
    void OnDestroy() override;

    // The spill: after 0.1 s (real time) the bucket is swapped for the spilled
    // water; 1 s later the bucket is back, the water gone and the jet stopped.
    void CallingActivefalse();

    static void Bind(rb::ComponentTypeBuilder<Leve8Manager>& type);
};
