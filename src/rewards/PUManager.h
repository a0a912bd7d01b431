#pragma once
// The power-up buttons of the gameplay scene.
// Hint: 25 coins. With enough coins a short animation flies coin images from
// the coin counter to `target` (one launch every `delay` seconds of game
// time, each flight `speed` seconds, until 2 s of launches), then the 25
// coins are taken, the gameplay flow's hint panel (which shows the level's
// hint text) opens, the coin displays refresh and every active LevelHint
// piece of the shown level reveals its own hint. With fewer than 25 coins
// the coin-shortage screen opens at its hint page instead. The space key asks
// for a hint as the button does.
// One hint at a time: a press while the animation runs does nothing, and the
// balance is tested again in the step that takes the coins, so one hint is
// never charged twice and the balance never goes below 0.
// A hint paid for stays paid for as long as this level is shown: closing its
// panel and asking again opens it at once, free. Every level (and every new
// try of one) loads the scene afresh, so the next level's hint is charged.
#include <vector>

#include "core/Amounts.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class PUManager : public rb::Component {
    RB_COMPONENT(PUManager)
public:
    static constexpr int kHintPrice = amounts::HintPrice;
    static constexpr float kLaunchTime = 2.0f;  // seconds of launches per hint

    // --- from the scene ---
    rb::Ref<rb::GameObject> shopScreen;   // the coin-shortage screen
    rb::Ref<rb::GameObject> hintPanel;    // its page for a refused hint
    rb::Ref<rb::GameObject> DealsPanel;   // its page hidden for a refused hint
    std::vector<rb::Ref<rb::GameObject>> coins;  // coin images, inactive as saved
    rb::Ref<rb::GameObject> target;       // where the coins fly to
    rb::Ref<rb::GameObject> positionRef;  // where they are put back
    float speed = 0.5f;                   // flight time of one coin image
    float delay = 0.1f;                   // between two launches; > 0

    // --- kept by the component ---
    int currentCoin = 0;  // coin images launched in this animation
    float t = 0;          // launch time of this animation

    void OnUpdate() override;  // the space key

    // --- operations (buttons) ---
    void Hint();
    void Retry();
    void Skip();

    static void Bind(rb::ComponentTypeBuilder<PUManager>& type);

    bool HintRunning() const { return running_; }

private:
    void DeductCoins();
    void ShowShop();
    void FinishHint();
    void ShowHint();

    bool running_ = false;
    bool paid_ = false;  // the hint of the level shown is paid for
};
