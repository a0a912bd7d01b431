#pragma once
// Dresses a win panel each time it opens: the win particles play twice,
// 0.5 s apart (real time), the looping coin sound stops and the retry flag
// is cleared. With a `winParticle` set, it is shown and the canvas of the
// object named "Canvas" is switched off behind the panel (so the panel must
// live on another canvas then).
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class Reward : public rb::Component {
    RB_COMPONENT(Reward)
public:
    rb::Ref<rb::GameObject> winParticle;  // optional
    rb::Ref<rb::Canvas> gameplayCanvas;   // found at run time
    rb::Ref<rb::ParticleSystem> Particalss;

    static void Bind(rb::ComponentTypeBuilder<Reward>& type);

    void OnEnable() override;
};
