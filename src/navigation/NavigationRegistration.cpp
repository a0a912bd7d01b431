/*
 * Registers the component classes of the main menu and the level selection with the registry it is
 * given, in one call and with no state of its own.
 */
#include "navigation/NavigationRegistration.h"

#include "navigation/AllControl.h"
#include "navigation/CameraPropertiesCheck.h"
#include "navigation/FixGUITextCS.h"
#include "navigation/AsyncOperationProgressExample.h"
#include "navigation/LevelButton.h"
#include "navigation/LanguageButtons.h"
#include "navigation/LevelGrid.h"
#include "navigation/StageTexts.h"
#include "navigation/LevelLocking.h"
#include "navigation/ParticleSystemBehindUI.h"
#include "navigation/SafeArea.h"
#include "navigation/SettingPopup.h"
#include "navigation/TranslationHandler.h"
#include "navigation/_1MainMenu.h"

// A further component needs its header included above as well as a line here. Registration only
// passes the type; no component object is created in this function.
void RegisterNavigationComponents(rb::ComponentRegistry& reg) {
    reg.Register<_1MainMenu>();
    reg.Register<LevelLocking>();
    reg.Register<LanguageButtons>();
    reg.Register<LevelGrid>();
    reg.Register<SettingPopup>();
    reg.Register<TranslationHandler>();
    reg.Register<CameraPropertiesCheck>();
    reg.Register<ParticleSystemBehindUI>();
    reg.Register<AllControl>();
    reg.Register<SafeArea>();
    reg.Register<FixGUITextCS>();
    reg.Register<AsyncOperationProgressExample>();
    reg.Register<LevelButton>();
    reg.Register<StageTexts>();
}
