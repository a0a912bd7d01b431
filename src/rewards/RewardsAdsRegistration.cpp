/*
 * Ties the names used in scene data and by buttons to members of the two components. The strings
 * are independent of the C++ identifiers, so renaming a member leaves saved scenes working, while
 * changing a string breaks them.
 */
#include "rewards/RewardsAdsRegistration.h"

#include "rewards/PUManager.h"
#include "rewards/SmoothRotate.h"

void RegisterRewardsAdsComponents(rb::ComponentRegistry& reg) {
    using S = SmoothRotate;
    // The private run-time state (isstop, granted_, elapsed_) is not bound. A storeValue from the
    // scene lasts only until ReadZone finds a zone and overwrites it.
    reg.Register<SmoothRotate>()
        .Field("startRotation", &S::startRotation)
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

    using P = PUManager;
    // currentCoin and t stay unbound, since DeductCoins resets both for each animation.
    reg.Register<PUManager>()
        .Field("shopScreen", &P::shopScreen)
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
