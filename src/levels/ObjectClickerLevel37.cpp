/*
 * Waits for a hit on its own object, then fades three bars to nothing and reports the win.
 * OnUpdate handles the tap and sets isLoading; from then on it calls Fade every frame until Bar is
 * transparent. The GameManager fields Tapped and VAlue are shared state: the first is cleared on
 * enable, the second is written on a hit.
 */
#include "levels/ObjectClickerLevel37.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "levels/ClickerTap.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Time.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
// Gives null both for an empty reference and for an object without a sprite renderer, so callers
// need a single check.
rb::SpriteRenderer* RendererOf(const rb::Ref<rb::GameObject>& object) {
    auto* o = object.Get();
    return o ? o->GetComponent<rb::SpriteRenderer>() : nullptr;
}
} // namespace

void ObjectClickerLevel37::OnEnable() { GameManager::Instance().Tapped = false; }

void ObjectClickerLevel37::OnUpdate() {
    // The tap block stops new taps only; a fade already under way goes on below.
    if (ClickerTap::Pressed() && !ClickerTap::Blocked()) {
        ClickerTap::Play(&SoundManager::DownPress);
        const glm::vec3 point = ClickerTap::Point();
        ClickerTap::ClickParticle(point);
        if (ClickerTap::Hits(Owner())) {
            // Only a hit is the player's action: a stray tap elsewhere must not
            // stop the train.
            GameManager::Instance().VAlue = 99;
            if (ISItCloudy) {
                if (auto* own = Owner().GetComponent<rb::SpriteRenderer>()) own->color = CloudColor;
            }
            // Setting this again on a later hit does not restart the fade, which carries on from
            // the current alpha.
            isLoading = true;
            ClickerTap::Play(&SoundManager::SelectClick);
            ClickerTap::PressPulse(&Owner(), StartingScale, EndingScale);
            if (ISitLeveltrain) {
                ClickerTap::Show(Obj1, false);
                ClickerTap::Show(Obj2, true);
                if (ISItCloudy) {
                    if (auto* r = RendererOf(Bar1)) r->color = CloudColor;
                    if (auto* r = RendererOf(Bar2)) r->color = CloudColor;
                }
            }
        }
    }
    if (isLoading) Fade();
}

void ObjectClickerLevel37::Fade() {
    auto* bar = RendererOf(Bar);
    // Once Bar is at zero this returns at once, so completion has to be detected in the same call
    // that brings it there.
    if (!bar || bar->color.a <= 0) return;
    // The bars stop at zero rather than below it, so the last step reports.
    glm::vec4 c = bar->color;
    // Scaled by frame time: a 0.02 s frame takes off 0.004, and a fully opaque bar needs about 5 s
    // at any frame rate.
    c.a = std::max(0.0f, c.a - 0.2f * rb::Time::Delta());
    auto* bar1 = RendererOf(Bar1);
    auto* bar2 = RendererOf(Bar2);
    bar->color = c;
    // The whole colour is copied, so the other bars reach zero in the same step as Bar whatever
    // alpha they started with.
    if (bar1) bar1->color = c;
    if (bar2) bar2->color = c;
    // A bar without a renderer counts as gone, so a level that uses fewer than three can still
    // finish.
    const auto gone = [](const rb::SpriteRenderer* r) { return !r || r->color.a <= 0; };
    if (gone(bar) && gone(bar1) && gone(bar2) && !IsComplete) {
        if (auto* flow = GameplayHandler::instance.Get()) {
            ClickerTap::Show(flow->TickImag, true);
            flow->CallingRightSelection();
        }
        IsComplete = true;
    }
}

void ObjectClickerLevel37::Bind(rb::ComponentTypeBuilder<ObjectClickerLevel37>& type) {
    type.Field("StartingScale", &ObjectClickerLevel37::StartingScale)
        .Field("EndingScale", &ObjectClickerLevel37::EndingScale)
        .Field("Bar", &ObjectClickerLevel37::Bar)
        .Field("Bar1", &ObjectClickerLevel37::Bar1)
        .Field("Bar2", &ObjectClickerLevel37::Bar2)
        .Field("isLoading", &ObjectClickerLevel37::isLoading)
        .Field("IsComplete", &ObjectClickerLevel37::IsComplete)
        .Field("ISitLeveltrain", &ObjectClickerLevel37::ISitLeveltrain)
        .Field("Obj1", &ObjectClickerLevel37::Obj1)
        .Field("Obj2", &ObjectClickerLevel37::Obj2)
        .Field("CloudColor", &ObjectClickerLevel37::CloudColor)
        .Field("ISItCloudy", &ObjectClickerLevel37::ISItCloudy);
}
