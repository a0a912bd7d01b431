/*
 * Credits a level's coins through one of two paths, claim or no thanks, and plays the animation
 * around the payment. `taken_` is set when a path starts and `paid_` when the coins are credited,
 * so between the two a payment is due, and `OnDestroy` settles it. Claim pays from a timed routine
 * and bounces afterwards; no thanks pays from inside the bounce. The multiplier's coins are
 * credited by the pointer and only noted here, for the collected line.
 */
#include "rewards/coinReward.h"

#include <string>

#include "core/GameplayHandler.h"
#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "platform/motion/Tween.h"
#include "platform/render/UiText.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/scene/World.h"
#include "rewards/SmoothRotate.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/store/Prefs.h"

namespace {
void Show(const rb::Ref<rb::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
SoundManager* Sound() { return SoundManager::instance.Get(); }

// The panel's own depth stays as it is: only x and y bounce.
glm::vec3 Flat(rb::GameObject& panel, float xy) { return {xy, xy, panel.LocalScale().z}; }
} // namespace

void coinReward::OnStart() {
    // `SmoothRotate::Rewarded` reports its grant through this reference, so the panel started last
    // receives it.
    Instance = this;
    Show(obj1, true);
    Show(obj2, true);
    Show(levelHolder, false);
    // The counter shows the balance from the start, not the scene's placeholder.
    Coins::Show(counter);
}

void coinReward::OnDestroy() {
    // The player left before the wait was over: the coins are still theirs.
    if (taken_ && !paid_) {
        paid_ = true;
        Coins::Add(kCoins);
    }
    // Cleared only while it still points here, so a newer panel that has already registered itself
    // keeps its place.
    if (Instance == this) Instance.Reset();
}

// Both paths credit through here. A second call returns before the coins and the sound are
// touched.
void coinReward::PayCoins() {
    if (paid_) return;
    paid_ = true;
    Coins::Add(kCoins);  // the counter and the HUD show it
    if (auto* s = Sound()) s->StopLoop();
}

void coinReward::CountCoins() {
    if (taken_) {
        rb::Log::Debug("rewards", "[CountCoins] this panel's coins are already taken");
        return;
    }
    // Set before any wait, so a second tap within the 0.5 s is refused and `OnDestroy` can tell
    // that coins are due.
    taken_ = true;
    SpendOffer();
    if (auto* s = Sound()) s->PlayEffect(s->spray);
    rb::GameObject* pile = pileOfCoins.Get();
    rb::GameObject* icon = nullptr;
    // The icon stays null without a counter or a parent, and then only the pulse is left out.
    if (auto* text = counter.Get())
        if (rb::GameObject* parent = text->Owner().Parent()) icon = parent->Child(0);
    // With no `Position` set the coins fly to the world origin.
    const glm::vec3 goal = Position ? Position->Position() : glm::vec3(0);
    if (pile) {
        pile->SetActive(true);
        const auto& coins = pile->Children();
        for (size_t i = 0; i < coins.size(); ++i) {
            rb::GameObject* coin = coins[i];
            // Each coin starts 0.1 s after the one before. For i = 3, d is 0.3: it pops in from
            // 0.3 to 0.6 s, flies from 0.8 to 1.6 s and shrinks from 1.8 to 2.1 s. The tweens are
            // unscaled, so they keep to real time like the routine below.
            const float d = 0.1f * float(i);
            rb::Tweens::AnchorPos(coin, glm::vec2(0), 0).SetEase(rb::Ease::InBack).SetUnscaled();
            rb::Tweens::Scale(coin, 1, 0.3f).SetDelay(d).SetEase(rb::Ease::OutBack).SetUnscaled();
            rb::Tweens::Move(coin, goal, 0.8f).SetDelay(d + 0.5f).SetEase(rb::Ease::InBack).SetUnscaled();
            rb::Tweens::Rotate(coin, glm::vec3(0), 0.5f, rb::RotateMode::Shortest)
                .SetDelay(d + 0.5f)
                .SetEase(rb::Ease::Flash)
                .SetUnscaled();
            rb::Tweens::Scale(coin, 0, 0.3f).SetDelay(d + 1.5f).SetEase(rb::Ease::OutBack).SetUnscaled();
            if (icon)
                rb::Tweens::Scale(icon, 1.1f, 0.1f)
                    .SetLoops(10, rb::LoopType::Yoyo)
                    .SetEase(rb::Ease::InOutSine)
                    .SetDelay(1.2f)
                    .SetUnscaled();
        }
    }
    StartRoutine(rb::Routine("CountCoins")
                     .WaitRealtime(0.5)
                     .Do([this] { PayCoins(); })
                     .WaitRealtime(2)
                     .Do([this] {
                         Show(ObjPanel1, false);
                         Show(ObjPanel2, false);
                         ShowCollected();
                         // The coins were paid 2 s earlier, so this bounce is told not to pay.
                         Bounce(0.1f, true, false);
                     }));
}

void coinReward::NoThanksPanel() {
    if (taken_) {
        rb::Log::Debug("rewards", "[NoThanksPanel] this panel's coins are already taken");
        return;
    }
    taken_ = true;
    SpendOffer();
    // The payment waits for the peak, 0.11 s into the bounce. If the panel goes away before that,
    // `OnDestroy` pays instead.
    StartRoutine(rb::Routine("NoThanksPanel").WaitRealtime(0.5).Do([this] { Bounce(0.11f, false, true); }));
}

void coinReward::MultiplierPaid(int amount) {
    // These coins are in the balance already, so they are only summed. Zero and negative amounts
    // are ignored, which keeps `bonus_` from going below 0.
    if (amount > 0) bonus_ += amount;
}

// The multiplier is paid before the coin reward's own path is taken; once a
// path is taken the pointer's offer is spent and a later grant pays nothing.
void coinReward::SpendOffer() {
    if (auto* wheel = rb::World::Current().FindObjectOfType<SmoothRotate>()) wheel->SpendOffer();
}

// "+10 collected!", or with the multiplier's coins the sum the level paid.
void coinReward::ShowCollected() {
    rb::GameObject* line = Collected.Get();
    if (!line) return;
    line->SetActive(true);
    // Without a multiplier the line keeps the text it has. After an "X8" grant `bonus_` is 80 and
    // the line shows 10 + 80 = 90.
    if (bonus_ <= 0) return;
    if (auto* localized = line->GetComponent<rb::LocalizedText>()) localized->key.clear();
    if (auto* text = line->GetComponent<rb::UiText>())
        text->SetText(rb::Localization::Format("reward.collected_total", {std::to_string(kCoins + bonus_)},
                                               "🪙 +{0} collected!"));
}

// Up to 1.1 over `duration`, then back to 1 over 0.1 s; with `thenPay` the
// choices go and the coins are paid at the peak.
void coinReward::Bounce(float duration, bool elastic, bool thenPay) {
    rb::GameObject* panel = RewardedPanel.Get();
    auto atPeak = [this, thenPay] {
        if (!thenPay) return;
        Show(ObjPanel1, false);
        Show(ObjPanel2, false);
        PayCoins();
        ShowCollected();
    };
    // With no panel there is no tween to complete, so the peak's work is done at once; otherwise
    // no thanks would not pay here.
    if (!panel) {
        atPeak();
        return;
    }
    rb::Ref<rb::GameObject> target = panel;
    // The tween can outlast this component or the panel. `atPeak` holds a plain `this`, so it runs
    // only while `self` is still set, and the panel is looked up again before it is scaled back.
    rb::Ref<coinReward> self = this;
    rb::Tween& up = rb::Tweens::Scale(panel, Flat(*panel, 1.1f), duration).SetUnscaled();
    if (elastic) up.SetEase(rb::Ease::InElastic);
    up.OnComplete([self, target, atPeak] {
        if (self) atPeak();
        if (auto* p = target.Get()) rb::Tweens::Scale(p, Flat(*p, 1), 0.1f).SetUnscaled();
    });
}

// `MultiplierPaid` is not bound, since the pointer calls it from code and no button does.
void coinReward::Bind(rb::ComponentTypeBuilder<coinReward>& type) {
    using C = coinReward;
    type.Field("levelHolder", &C::levelHolder)
        .Field("pileOfCoins", &C::pileOfCoins)
        .Field("counter", &C::counter)
        .Field("Position", &C::Position)
        .Field("ObjPanel1", &C::ObjPanel1)
        .Field("ObjPanel2", &C::ObjPanel2)
        .Field("Collected", &C::Collected)
        .Field("obj1", &C::obj1)
        .Field("obj2", &C::obj2)
        .Field("RewardedPanel", &C::RewardedPanel)
        .Method("CountCoins", &C::CountCoins)
        .Method("NoThanksPanel", &C::NoThanksPanel);
}
