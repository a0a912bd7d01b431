#pragma once
// The showcase of the demo scene (assets/demo): a sprite that pulses and turns
// for ever (tweens), a button that bursts confetti and counts its taps in
// the preferences store, shown on a text.
#include <string>

#include "platform/render/ParticleSystem.h"
#include "platform/render/UiText.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace demo {

class DemoShowcase final : public rb::Component {
    RB_COMPONENT(DemoShowcase)
public:
    // --- scene fields ---
    rb::Ref<rb::GameObject> spinner;      // pulses and turns from the start
    rb::Ref<rb::ParticleSystem> burst;    // plays on Celebrate
    rb::Ref<rb::UiText> counter;          // "Taps: N"
    std::string counterKey = "DemoTaps";  // preferences key of the count

    // --- operations ---
    void Celebrate();  // the button: a burst, one more tap counted and shown

    static void Bind(rb::ComponentTypeBuilder<DemoShowcase>& type);

    void OnStart() override;

private:
    void ShowCount();
};

} // namespace demo
