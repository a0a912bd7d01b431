#pragma once
// The 10-coin reward of a solved level, on the level-complete panel.
// Claim (CountCoins): a pile of coin images bursts out, each one popping in
// 0.1 s after the one before, flies to the counter's icon and shrinks away
// while the icon pulses; the coins are paid 0.5 s after the claim (real
// time) and 2 s later the choices go and the panel bounces.
// No thanks (NoThanksPanel; also the end of a multiplier grant): the panel
// bounces 0.5 s after the call and the coins are paid when the bounce peaks,
// 0.61 s after the call.
// A panel pays its 10 coins once: whichever path is taken first pays, the
// other does nothing. A payment still due when the panel goes away (the
// player moved on within the wait) is made then.
// One level pays one reward: taking either path spends the multiplier offer
// of the panel (a video watched afterwards pays nothing), and the collected
// line says what the level credited, the multiplier's coins included.
#include "platform/render/UiText.h"
#include "core/Amounts.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class coinReward : public rb::Component {
    RB_COMPONENT(coinReward)
public:
    static inline rb::Ref<coinReward> Instance;
    static constexpr int kCoins = amounts::LevelCoins;

    // --- from the scene ---
    rb::Ref<rb::GameObject> levelHolder;   // hidden on start
    rb::Ref<rb::GameObject> pileOfCoins;   // parent of the coin images
    rb::Ref<rb::UiText> counter;           // balance; its parent's first child is the coin icon
    rb::Ref<rb::GameObject> Position;      // where the coins fly to
    rb::Ref<rb::GameObject> ObjPanel1;     // reward choices, hidden once paid
    rb::Ref<rb::GameObject> ObjPanel2;
    rb::Ref<rb::GameObject> obj1;          // shown on start
    rb::Ref<rb::GameObject> obj2;
    rb::Ref<rb::GameObject> RewardedPanel; // bounces when the coins are paid
    rb::Ref<rb::GameObject> Collected;     // optional: shown where the choices were, once they go

    void OnStart() override;
    void OnDestroy() override;

    // --- operations ---
    void CountCoins();     // the claim button
    void NoThanksPanel();  // the no-thanks option, and the multiplier grant
    void MultiplierPaid(int amount);  // the multiplier credited `amount` for this level

    static void Bind(rb::ComponentTypeBuilder<coinReward>& type);

    bool RewardTaken() const { return taken_; }  // a path was chosen
    bool CoinsPaid() const { return paid_; }
    int Credited() const { return (paid_ ? kCoins : 0) + bonus_; }  // this level's coins so far

private:
    void PayCoins();
    void Bounce(float duration, bool elastic, bool thenPay);
    void SpendOffer();
    void ShowCollected();

    bool taken_ = false;
    bool paid_ = false;
    int bonus_ = 0;  // the multiplier's coins
};
