/*
 * Starts two endless tweens on the spinner and keeps a tap count in the preferences. The count has
 * no copy in the object: Celebrate stores the new value and ShowCount reads it back, so the store
 * must be written before the text is refreshed.
 */
#include "app/DemoShowcase.h"

#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/services/Localization.h"
#include "platform/store/Prefs.h"

namespace demo {

void DemoShowcase::OnStart() {
    if (rb::GameObject* s = spinner.Get()) {
        // Yoyo runs the scale back down after each rise, so the pulse has no jump.
        rb::Tweens::Scale(s, 1.25f, 0.6f).SetEase(rb::Ease::InOutSine).SetLoops(-1, rb::LoopType::Yoyo);
        // A full turn ends where it began, so restarting shows no seam.
        rb::Tweens::LocalRotate(s, {0, 0, 360}, 4.0f, rb::RotateMode::Normal)
            .SetEase(rb::Ease::Linear)
            .SetLoops(-1, rb::LoopType::Restart);
    }
    ShowCount();
}

void DemoShowcase::Celebrate() {
    rb::Prefs& prefs = rb::Prefs::Current();
    int taps = prefs.GetInt(counterKey) + 1;
    prefs.SetInt(counterKey, taps);
    if (rb::ParticleSystem* p = burst.Get()) p->Play();
    rb::Log::Debug("demo", "[celebrate] tap " + std::to_string(taps));
    ShowCount();
}

void DemoShowcase::ShowCount() {
    const std::string taps = std::to_string(rb::Prefs::Current().GetInt(counterKey));
    if (rb::UiText* text = counter.Get()) text->SetText(rb::Localization::Format("demo.taps", {taps}, "Taps: {0}"));
}

void DemoShowcase::Bind(rb::ComponentTypeBuilder<DemoShowcase>& type) {
    type.Field("spinner", &DemoShowcase::spinner)
        .Field("burst", &DemoShowcase::burst)
        .Field("counter", &DemoShowcase::counter)
        .Field("counterKey", &DemoShowcase::counterKey)
        .Method("Celebrate", &DemoShowcase::Celebrate);
}

} // namespace demo
