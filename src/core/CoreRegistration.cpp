/*
 * Puts CurrentLevelSolution behind the headless solve hook through InstallLevelSolutions, runs
 * InstallAmounts, then registers the core's component types with the registry it is given.
 */
#include "core/CoreRegistration.h"

#include "core/Amounts.h"
#include "core/AnalyticsBootstrap.h"
#include "core/AnalyticsEventThrower.h"
#include "core/ClickBlocker.h"
#include "core/GameplayHandler.h"
#include "core/LevelSolutions.h"
#include "core/UIManager.h"
#include "core/BgSoundController.h"
#include "core/ButtonSoundsClick.h"
#include "core/Loading.h"
#include "core/SoundManager.h"

void RegisterCoreComponents(rb::ComponentRegistry& reg) {
    InstallLevelSolutions();
    InstallAmounts();
    // Registration names only the type; GameplayHandler, for one, lists its scene fields and
    // callable methods in its own Bind.
    reg.Register<GameplayHandler>();
    reg.Register<ClickBlocker>();
    reg.Register<UIManager>();
    reg.Register<SoundManager>();
    reg.Register<BgSoundController>();
    reg.Register<ButtonSoundsClick>();
    reg.Register<Loading>();
    reg.Register<AnalyticsEventThrower>();
    reg.Register<AnalyticsBootstrap>();
}
