/*
 * Sells the level's hint for coins and reloads or skips the level. Hint picks one of three ways:
 * reopen a paid hint, start the coin flight, or show the shop. The flight runs as a routine in
 * DeductCoins and ends in FinishHint, which takes the coins and only then calls ShowHint. The flag
 * running_ covers the time from launch to charge, and paid_ remembers a successful charge.
 */
#include "rewards/PUManager.h"

#include <string>

#include "core/GameplayHandler.h"
#include "core/Coins.h"
#include "core/LevelHint.h"
#include "core/PrefKeys.h"
#include "core/ButtonSoundsClick.h"
#include "core/SoundManager.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"

namespace {
void Show(const rb::Ref<rb::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
} // namespace

void PUManager::OnUpdate() {
    // A space typed into a text field must not buy a hint.
    if (rb::Input::KeyDown(rb::Key::Space) && !rb::Input::TextInputActive()) Hint();
}

void PUManager::Hint() {
    if (running_) {
        rb::Log::Debug("rewards", "[Hint] a hint is on its way already");
        return;
    }
    // Paid for on this level already: the hint opens again for free.
    if (paid_) {
        ShowHint();
        return;
    }
    // This test only decides whether the flight starts; no coins are taken until FinishHint.
    if (Coins::Balance() >= kHintPrice) DeductCoins();
    else ShowShop();
}

void PUManager::ShowShop() {
    Show(shopScreen, true);
    // This hintPanel is the manager's own field, not the HintPanel of GameplayHandler that
    // ShowHint opens.
    Show(hintPanel, true);
    Show(DealsPanel, false);
}

// Game time: a launch every `delay` seconds until `t` reaches 2 s, then the
// charge. A missing coin image ends it without charging.
void PUManager::DeductCoins() {
    // With a delay of 0, t would never reach the launch time and the routine would not end by
    // itself. The negated test also refuses NaN.
    if (!(delay > 0)) {
        rb::Log::Error("rewards", "[Hint] delay must be more than 0, got " + std::to_string(delay));
        return;
    }
    // Set before the routine starts, so a second Hint during the flight is turned away instead of
    // charging twice.
    running_ = true;
    currentCoin = 0;
    t = 0;
    // Shared by the step and the break test, which outlive this call, so it cannot be a plain
    // local variable.
    auto done = std::make_shared<bool>(false);
    StartRoutine(rb::Routine("DeductCoins")
                     .Do([this, done] {
                         // With a delay of 0.5 and the 2 s launch time, coins 0 to 3 leave at t =
                         // 0, 0.5, 1 and 1.5, and the fifth pass charges. The coins list therefore
                         // needs at least four images for that delay.
                         if (t >= kLaunchTime) {
                             FinishHint();
                             *done = true;
                             return;
                         }
                         const int k = currentCoin;
                         t += delay;
                         currentCoin += 1;
                         rb::GameObject* coin = k < int(coins.size()) ? coins[size_t(k)].Get() : nullptr;
                         if (!coin) {
                             rb::Log::Error("rewards", "[Hint] no coin image " + std::to_string(k) +
                                                           "; the hint is not given");
                             // Lets the player ask again; without it, later calls of Hint would be
                             // refused.
                             running_ = false;
                             *done = true;
                             return;
                         }
                         coin->SetActive(true);
                         // The callback runs later, so it holds references and checks them again
                         // instead of keeping raw pointers.
                         rb::Ref<rb::GameObject> flying = coin;
                         rb::Ref<rb::GameObject> home = positionRef;
                         // Without a target the coin stays in place for the length of the move,
                         // then hides as usual.
                         const glm::vec3 to = target ? target->Position() : coin->Position();
                         // A coin still in flight when the hint is paid goes home when it lands.
                         rb::Tweens::Move(coin, to, speed).OnComplete([flying, home] {
                             auto* c = flying.Get();
                             if (!c) return;
                             c->SetActive(false);
                             if (auto* h = home.Get()) c->SetPosition(h->Position());
                         });
                     })
                     .BreakIf([done] { return *done; })
                     .WaitFor([this] { return double(delay); })
                     .Loop());
}

// The balance is tested again where it is charged: the coins may have gone
// meanwhile, and a hint is never paid for with coins that are not there.
void PUManager::FinishHint() {
    // Cleared ahead of both outcomes, so Hint works again whether the charge succeeds or leads to
    // the shop.
    running_ = false;
    const glm::vec3 home = positionRef ? positionRef->Position() : glm::vec3(0);
    for (auto& c : coins)
        if (auto* coin = c.Get(); coin && positionRef) coin->SetPosition(home);
    if (!Coins::Spend(kHintPrice)) {
        ShowShop();
        return;
    }
    // Reached only after the coins were spent; a failed charge leaves the hint unpaid.
    paid_ = true;
    ShowHint();
}

// Runs at each opening, free ones included, so a LevelHint can get OnHintPaid more than once and
// must cope with that.
void PUManager::ShowHint() {
    if (auto* gameplay = GameplayHandler::instance.Get()) {
        Show(gameplay->HintPanel, true);
        // Puzzles with a hint of their own reveal it now.
        const int level = gameplay->CurrentLevel();
        // A level number outside the list still opens the panel but reveals no pieces.
        if (level >= 0 && level < int(gameplay->Levels.size()))
            if (auto* shown = gameplay->Levels[size_t(level)].Get()) {
                std::vector<LevelHint*> pieces;
                shown->GetComponentsInChildren(pieces);
                for (LevelHint* piece : pieces) piece->OnHintPaid();
            }
    }
}

void PUManager::Retry() {
    if (auto* s = SoundManager::instance.Get()) s->PlayEffect(s->buttonClick);
    rb::World& world = rb::World::Current();
    // Loads the active scene again by its name.
    world.LoadScene(world.ActiveSceneName());
}

void PUManager::Skip() { ButtonSoundsClick::retriedLevel = false; }

// The running state (running_, paid_, currentCoin, t) is not bound; scenes set only the panels,
// coin images and timing.
void PUManager::Bind(rb::ComponentTypeBuilder<PUManager>& type) {
    using P = PUManager;
    type.Field("shopScreen", &P::shopScreen)
        .Field("hintPanel", &P::hintPanel)
        .Field("DealsPanel", &P::DealsPanel)
        .Field("coins", &P::coins)
        .Field("target", &P::target)
        .Field("positionRef", &P::positionRef)
        .Field("speed", &P::speed)
        .Field("delay", &P::delay)
        .Method("Hint", &P::Hint)
        .Method("Retry", &P::Retry)
        .Method("Skip", &P::Skip);
}
