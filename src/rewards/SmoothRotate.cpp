#include "rewards/SmoothRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "core/Amounts.h"
#include "core/AdRequests.h"
#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"
#include "rewards/coinReward.h"

namespace {
glm::quat FromEuler(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }
} // namespace

void SmoothRotate::OnStart() {
    Swing();
    ReadZone();
}

// Game time, for as long as the object lives: there, pause, back, pause.
void SmoothRotate::Swing() {
    auto pause = [this] { return double(stopDuration); };
    StartRoutine(rb::Routine("Swing")
                     .Do([this] { elapsed_ = 0; })
                     .WaitUntil([this] { return Turn(startRotation, endRotation); })
                     .WaitFor(pause)
                     .Do([this] { elapsed_ = 0; })
                     .WaitUntil([this] { return Turn(endRotation, startRotation); })
                     .WaitFor(pause)
                     .Loop());
}

// While frozen neither the rotation nor the elapsed time moves, so a frozen
// pointer stays where it is and never swings on.
bool SmoothRotate::Turn(const glm::vec3& from, const glm::vec3& to) {
    if (elapsed_ >= rotationDuration) return true;
    if (!ischeck) {
        Owner().SetRotation(glm::slerp(FromEuler(from), FromEuler(to), elapsed_ / rotationDuration));
        elapsed_ += rb::Time::Delta();
    }
    return false;
}

// Once, one frame after the pointer is shown (so that the panel's layout has
// placed the zones): the first zone under the pivot that is not the pointer.
void SmoothRotate::ReadZone() {
    StartRoutine(rb::Routine("ReadZone").WaitFrame().Do([this] {
        const glm::vec3 at = Owner().Position();
        const int mask = layer.Value(*Owner().GetWorld());
        for (rb::Collider2D* collider : rb::Physics2D::OverlapBoxAll(glm::vec2(at), glm::vec2(1, 1), 0, mask)) {
            if (&collider->Owner() == &Owner()) continue;
            storeValue = collider->Owner().Tag();
            StartRoutine(rb::Routine("NoThanks").WaitRealtime(3).Do([this] {
                if (auto* option = NoThanksText.Get()) option->SetActive(true);
            }));
            if (auto* button = Rewardedbtn.Get()) button->SetInteractable(true);
            isstop = true;
            return;
        }
    }));
}

void SmoothRotate::ShowRewardedAd() {
    AdRequests::ShowRewarded(RewardCode::Multiplier);
}

// One grant per pointer: a frozen pointer has paid, and its offer is spent.
void SmoothRotate::Rewarded() {
    if (granted_) {
        rb::Log::Debug("rewards", "[SmoothRotate] this pointer's multiplier was paid already");
        return;
    }
    granted_ = true;
    ischeck = true;
    if (auto* button = Rewardedbtn.Get()) button->SetInteractable(false);
    if (storeValue == "X2") Vale = 2;
    else if (storeValue == "X4") Vale = 4;
    else if (storeValue == "X8") Vale = 8;
    const int amount = amounts::MultiplierBase * Vale;
    Coins::Show(CoinBox);
    Coins::Add(amount);
    if (auto* reward = coinReward::Instance.Get()) reward->MultiplierPaid(amount);
    if (auto* particles = Particals.Get()) particles->Play();
    StartRoutine(rb::Routine("Rewarded")
                     .Do([] {
                         if (auto* s = SoundManager::instance.Get()) s->PlayLoop(s->CoinCllection);
                     })
                     .WaitRealtime(2)
                     .Do([] {
                         // The coin reward stops the loop when it pays; without
                         // one (or when it had paid already) it would loop on.
                         auto* s = SoundManager::instance.Get();
                         auto* loop = s ? s->loopSource.Get() : nullptr;
                         if (loop && loop->IsPlaying() && loop->clip == s->CoinCllection) s->StopLoop();
                     }));
}

void SmoothRotate::SpendOffer() {
    if (granted_) return;
    granted_ = true;
    ischeck = true;
    if (auto* button = Rewardedbtn.Get()) button->SetInteractable(false);
}

void SmoothRotate::Bind(rb::ComponentTypeBuilder<SmoothRotate>& type) {
    using S = SmoothRotate;
    type.Field("startRotation", &S::startRotation)
        .Field("endRotation", &S::endRotation)
        .Field("rotationDuration", &S::rotationDuration)
        .Field("stopDuration", &S::stopDuration)
        .Field("ischeck", &S::ischeck)
        .Field("layer", &S::layer)
        .Field("storeValue", &S::storeValue)
        .Field("Rewardedbtn", &S::Rewardedbtn)
        .Field("NoThanksText", &S::NoThanksText)
        .Field("Particals", &S::Particals)
        .Field("CoinBox", &S::CoinBox)
        .Field("Vale", &S::Vale)
        .Method("ShowRewardedAd", &S::ShowRewardedAd)
        .Method("Rewarded", &S::Rewarded);
}
