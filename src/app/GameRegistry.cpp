// Registers the game's component types with the scene loader.
#include "app/GameRegistry.h"

#include "ads/AdsRegistration.h"
#include "core/CoreRegistration.h"
#include "drag/DragRegistration.h"
#include "levels/LevelsRegistration.h"
#include "core/LinkSettings.h"
#include "navigation/LevelGrid.h"
#include "navigation/NavigationRegistration.h"
#include "platform/run/AssetCheck.h"
#include "puzzles/PuzzlesRegistration.h"
#include "rewards/RewardsRegistration.h"

// Hands one registry to each module in turn, then adds the asset checks for two settings files.
// main and RunMonkey both pass it to AddRegistration, so a played and a tested game know the same
// component types.
void RegisterGameComponents(rb::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterDragComponents(registry);
    RegisterLevelsComponents(registry);
    RegisterPuzzlesComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterRewardsComponents(registry);
    RegisterAdsComponents(registry);
    // --check-assets reads the game's settings files as the menus will.
    rb::AddAssetCheck(LinkSettings::kFile, [](const std::string& assetsDir) {
        std::string error;
        // An asset check answers with an empty string for success and the error text otherwise, so
        // Load's bool and its error are folded into one string.
        return LinkSettings::Load(assetsDir, &error) ? std::string() : error;
    });
    rb::AddAssetCheck(LevelGrid::kLevelIndex, LevelGrid::CheckLevelIndex);
}
