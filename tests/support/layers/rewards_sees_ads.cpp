// Must not compile: the rewards never see the ads above them (they ask through core).
#include "ads/RewardedAdManager.h"
