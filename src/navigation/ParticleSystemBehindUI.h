#pragma once
// Centres a particle effect inside the UI rectangle it sits in (its anchors
// and pivot at the middle, no offset), so it plays behind the panel's
// content wherever the layout puts the panel.
#include "platform/scene/Component.h"
#include "platform/render/ParticleSystem.h"

class ParticleSystemBehindUI : public rb::Component {
    RB_COMPONENT(ParticleSystemBehindUI)
public:
    rb::Ref<rb::ParticleSystem> particleSystem;

    static void Bind(rb::ComponentTypeBuilder<ParticleSystemBehindUI>& type);

    void OnStart() override;
};
