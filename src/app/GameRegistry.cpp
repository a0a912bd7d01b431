// Registers the game's component types with the scene loader.
#include "app/GameRegistry.h"

#include "ads/AdsRegistration.h"
#include "core/CoreRegistration.h"
#include "drag/DragRegistration.h"
#include "levels/LevelsRegistration.h"
#include "navigation/NavigationRegistration.h"
#include "puzzles/PuzzlesRegistration.h"
#include "rewards/RewardsRegistration.h"

void RegisterGameComponents(rb::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterDragComponents(registry);
    RegisterLevelsComponents(registry);
    RegisterPuzzlesComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterRewardsComponents(registry);
    RegisterAdsComponents(registry);
}
