/*
 * Hands the registry the four reward component types: coin panel, win panel, multiplier pointer
 * and power-up buttons.
 */
#include "rewards/RewardsRegistration.h"

#include "rewards/PUManager.h"
#include "rewards/Reward.h"
#include "rewards/SmoothRotate.h"
#include "rewards/coinReward.h"

void RegisterRewardsComponents(rb::ComponentRegistry& reg) {
    reg.Register<coinReward>();
    reg.Register<Reward>();
    reg.Register<SmoothRotate>();
    reg.Register<PUManager>();
}
