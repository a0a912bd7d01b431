/*
 * Binds the two reward components by name, so that scenes can fill their references and buttons
 * can call the coin operations.
 */
#include "rewards/RewardsRegistration.h"

#include "rewards/Reward.h"
#include "rewards/coinReward.h"

void RegisterRewardsComponents(rb::ComponentRegistry& reg) {
    using C = coinReward;
    // Only the two player choices are callable; the payment itself stays private behind them.
    reg.Register<coinReward>()
        .Field("levelHolder", &C::levelHolder)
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
    // No operation is bound, because Reward does its work from OnEnable alone.
    reg.Register<Reward>()
        .Field("winParticle", &Reward::winParticle)
        .Field("gameplayCanvas", &Reward::gameplayCanvas)
        .Field("Particalss", &Reward::Particalss);
}
