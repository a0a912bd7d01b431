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
    using G = GameplayHandler;
    reg.Register<GameplayHandler>()
        .Field("HintTextBoxes", &G::HintTextBoxes)
        .Field("GamePlayTextBoxes", &G::GamePlayTextBoxes)
        .Field("LevelCompleteTextBoxes", &G::LevelCompleteTextBoxes)
        .Field("Levels", &G::Levels)
        .Field("CoinBox", &G::CoinBox)
        .Field("WrongSelection", &G::WrongSelection)
        .Field("RightSelection", &G::RightSelection)
        .Field("LevelCompletePartical", &G::LevelCompletePartical)
        .Field("Wawo", &G::Wawo)
        .Field("HintPanel", &G::HintPanel)
        .Field("LevelComplete", &G::LevelComplete)
        .Field("LevelTextBox", &G::LevelTextBox)
        .Field("ClickPartical", &G::ClickPartical)
        .Field("Level6Egs", &G::Level6Egs)
        .Field("Claps", &G::Claps)
        .Field("Level8Sprite", &G::Level8Sprite)
        .Field("LoadingAD", &G::LoadingAD)
        .Field("LoadingLevel", &G::LoadingLevel)
        .Field("TickImag", &G::TickImag)
        .Field("WrongSelectionImag", &G::WrongSelectionImag)
        .Field("TaskCompletePartical", &G::TaskCompletePartical)
        .Field("TestingCheck", &G::TestingCheck)
        .Field("ClickBlocker", &G::ClickBlocker)
        .Field("BaloonPartical", &G::BaloonPartical)
        .Field("Falsebtns", &G::Falsebtns)
        .Field("Covers", &G::Covers)
        .Field("StageLevel", &G::StageLevel)
        .Field("StageCount", &G::StageCount)
        .Field("Screens", &G::Screens)
        .Method("CallingRightSelection", &G::CallingRightSelection)
        .Method("CallingWrongSelection", &G::CallingWrongSelection)
        .Method("CallingSubTaskComplete", &G::CallingSubTaskComplete)
        .Method("TickAnswer", &G::TickAnswer)
        .Method("OFF", &G::OFF)
        .Method("UpdateCoins", &G::UpdateCoins)
        .Method("NextLevel", &G::NextLevel)
        .Method("SkipLevel", &G::SkipLevel)
        .Method("Retry", &G::Retry)
        .Method("SetBoolRetry", &G::SetBoolRetry)
        .Method("BAckLevelPanel", &G::BAckLevelPanel)
        .Method("CrosssBtn", &G::CrosssBtn)
        .Method("HomeBtn", &G::HomeBtn)
        .Method("ShowRewardedVideo", &G::ShowRewardedVideo)
        .Method("ShowRewardedVideoLevelSkip", &G::ShowRewardedVideoLevelSkip);
    reg.Register<ClickBlocker>();
    using U = UIManager;
    reg.Register<UIManager>()
        .Field("startScreen", &U::startScreen)
        .Field("inGameScreen", &U::inGameScreen)
        .Field("winScreen", &U::winScreen)
        .Field("loseScreen", &U::loseScreen)
        .Field("HintScreen", &U::HintScreen)
        .Field("QuitSCreen", &U::QuitSCreen)
        .Field("LevelScreen", &U::LevelScreen)
        .Field("CoinBar", &U::CoinBar)
        .Field("levelText", &U::levelText)
        .Field("ConfitiPartical", &U::ConfitiPartical)
        .Method("UpdateCoins", &U::UpdateCoins)
        .Method("ShowStartScreenPanel", &U::ShowStartScreenPanel)
        .Method("ShowInGameScreen", &U::ShowInGameScreen)
        .Method("ShowHintScreen", &U::ShowHintScreen)
        .Method("OpenPolicy", &U::OpenPolicy)
        .Method("SkipLevel", &U::SkipLevel)
        .Method("ShowVideoForHint", &U::ShowVideoForHint)
        .Method("GiveUp", &U::GiveUp)
        .Method("HideQuitScreen", &U::HideQuitScreen);

    using S = SoundManager;
    reg.Register<SoundManager>()
        .Field("effectSource", &S::effectSource)
        .Field("loopSource", &S::loopSource)
        .Field("buttonClick", &S::buttonClick)
        .Field("PlayBtn", &S::PlayBtn)
        .Field("SelectClick", &S::SelectClick)
        .Field("LevelCompletee", &S::LevelCompletee)
        .Field("Wrong", &S::Wrong)
        .Field("CoinCllection", &S::CoinCllection)
        .Field("Right", &S::Right)
        .Field("MergeFruit", &S::MergeFruit)
        .Field("DownPress", &S::DownPress)
        .Field("SelectionClick", &S::SelectionClick)
        .Field("OnFail", &S::OnFail)
        .Field("Baloon", &S::Baloon)
        .Field("bGmUSIC", &S::bGmUSIC)
        .Field("hitPSEffect", &S::hitPSEffect)
        .Field("toggle", &S::toggle)
        .Field("wiper", &S::wiper)
        .Field("spray", &S::spray)
        .Field("water", &S::water)
        .Field("LevelComplete", &S::LevelComplete)
        .Field("EgeBrake", &S::EgeBrake)
        .Field("arrayOfCheerUps", &S::arrayOfCheerUps)
        .Field("LetsPlay", &S::LetsPlay)
        .Method("PlayEffect", &S::PlayEffect)
        .Method("PlayCherUp", &S::PlayCherUp)
        .Method("StopLoop", &S::StopLoop);
    reg.Register<BgSoundController>();
    using B = ButtonSoundsClick;
    reg.Register<ButtonSoundsClick>()
        .Field("adLoading", &B::adLoading)
        .Method("ButtonClick", &B::ButtonClick)
        .Method("Home", &B::Home)
        .Method("HomeLevelSelection", &B::HomeLevelSelection)
        .Method("Levelselection", &B::Levelselection)
        .Method("NextBtn", &B::NextBtn)
        .Method("Retry", &B::Retry)
        .Method("lastLevel", &B::lastLevel);
    reg.Register<Loading>().Field("Bar", &Loading::Bar);
    reg.Register<AnalyticsEventThrower>();
    reg.Register<AnalyticsBootstrap>();
}
