#include "navigation/NavigationRegistration.h"

#include "navigation/AllControl.h"
#include "navigation/CameraPropertiesCheck.h"
#include "navigation/FixGUITextCS.h"
#include "navigation/AsyncOperationProgressExample.h"
#include "navigation/LevelButton.h"
#include "navigation/LevelGrid.h"
#include "navigation/StageTexts.h"
#include "navigation/LevelLocking.h"
#include "navigation/ParticleSystemBehindUI.h"
#include "navigation/SafeArea.h"
#include "navigation/SettingPopup.h"
#include "navigation/TranslationHandler.h"
#include "navigation/_1MainMenu.h"

void RegisterNavigationComponents(rb::ComponentRegistry& reg) {
    using M = _1MainMenu;
    reg.Register<_1MainMenu>()
        .Field("LevelSelection", &M::LevelSelection)
        .Field("SplashPanel", &M::SplashPanel)
        .Field("StorePackage", &M::StorePackage)
        .Field("ExitPopup", &M::ExitPopup)
        .Field("YesBtn", &M::YesBtn)
        .Field("NoBtn", &M::NoBtn)
        .Field("CoinText", &M::CoinText)
        .Field("Splashh", &M::Splashh)
        .Method("UpdateCoins", &M::UpdateCoins)
        .Method("PlayBtnPress", &M::PlayBtnPress)
        .Method("ShowRewardedVideo", &M::ShowRewardedVideo)
        .Method("OpenLink", &M::OpenLink)
        .Method("YesBtnPress", &M::YesBtnPress)
        .Method("NoBtnPress", &M::NoBtnPress)
        .Method("RateUsNow", &M::RateUsNow)
        .Method("PolicyBtnPress", &M::PolicyBtnPress)
        .Method("VisitWebsite", &M::VisitWebsite);
    using L = LevelLocking;
    reg.Register<LevelLocking>()
        .Field("Levels", &L::Levels)
        .Field("PrivImag", &L::PrivImag)
        .Field("Content", &L::Content)
        .Field("ContneeBtn", &L::ContneeBtn)
        .Field("largestvalue", &L::largestvalue)
        .Field("Blackimag", &L::Blackimag)
        .Method("LevelSelection", &L::LevelSelection)
        .Method("ContineBtn", &L::ContineBtn);
    using G = LevelGrid;
    reg.Register<LevelGrid>()
        .Field("Template", &G::Template)
        .Field("Content", &G::Content)
        .Field("Columns", &G::Columns)
        .Field("CellSize", &G::CellSize)
        .Field("Spacing", &G::Spacing)
        .Field("Padding", &G::Padding);
    using SP = SettingPopup;
    reg.Register<SettingPopup>()
        .Field("SettingPanelPopup", &SP::SettingPanelPopup)
        .Field("SettingOpenButton", &SP::SettingOpenButton)
        .Field("SettingCloseButton", &SP::SettingCloseButton)
        .Field("PrivacyPolicyButton", &SP::PrivacyPolicyButton)
        .Field("MusicButton", &SP::MusicButton)
        .Field("MusicOn", &SP::MusicOn)
        .Field("MusicOff", &SP::MusicOff)
        .Field("VolumeButton", &SP::VolumeButton)
        .Field("VolumeOn", &SP::VolumeOn)
        .Field("VolumeOff", &SP::VolumeOff)
        .Field("VibrationButton", &SP::VibrationButton)
        .Field("VibrationOn", &SP::VibrationOn)
        .Field("VibrationOff", &SP::VibrationOff)
        .Method("settingPanelOpen", &SP::settingPanelOpen)
        .Method("settingPanelClose", &SP::settingPanelClose)
        .Method("MusicBtn", &SP::MusicBtn)
        .Method("VolumeBtn", &SP::VolumeBtn)
        .Method("VibrationBtn", &SP::VibrationBtn)
        .Method("PolicyFun", &SP::PolicyFun);
    using T = TranslationHandler;
    reg.Register<TranslationHandler>()
        .Field("languageNames", &T::languageNames)
        .Field("languages", &T::languages)
        .Field("dropdown", &T::dropdown)
        .Field("LanguagePanel", &T::LanguagePanel)
        .Field("Obj", &T::Obj)
        .Field("i", &T::i)
        .Method("SetLanguage", &T::SetLanguage)
        .Method("SetLanguageOverride", &T::SetLanguageOverride)
        .Method("LangageSelectednot", &T::LangageSelectednot)
        .Method("OpenLanguageSelector", &T::OpenLanguageSelector);
    using C = CameraPropertiesCheck;
    reg.Register<CameraPropertiesCheck>()
        .Field("mainCam", &C::mainCam)
        .Field("leftSide", &C::leftSide)
        .Field("rightSide", &C::rightSide)
        .Field("targetWidth", &C::targetWidth)
        .Field("minSize", &C::minSize);
    reg.Register<ParticleSystemBehindUI>().Field("particleSystem", &ParticleSystemBehindUI::particleSystem);
    reg.Register<AllControl>().Field("BgSprite", &AllControl::BgSprite);
    reg.Register<SafeArea>();
    reg.Register<FixGUITextCS>()
        .Field("delay", &FixGUITextCS::delay)
        .Field("text", &FixGUITextCS::text)
        .Field("tashkeel", &FixGUITextCS::tashkeel)
        .Field("hinduNumbers", &FixGUITextCS::hinduNumbers);
    using A = AsyncOperationProgressExample;
    reg.Register<AsyncOperationProgressExample>()
        .Field("MainMEnu", &A::MainMEnu)
        .Field("Splash", &A::Splash)
        .Field("Levels", &A::Levels)
        .Field("Loading", &A::Loading)
        .Field("CoinBAr", &A::CoinBAr)
        .Field("ExitPopup", &A::ExitPopup)
        .Field("Exitbtn", &A::Exitbtn)
        .Field("Yesbtn", &A::Yesbtn)
        .Field("Nobtn", &A::Nobtn)
        .Field("LevelSelction", &A::LevelSelction)
        .Field("Content", &A::Content)
        .Method("UpdateCoins", &A::UpdateCoins)
        .Method("PlayFun", &A::PlayFun)
        .Method("LoadButton", &A::LoadButton)
        .Method("YesBtnPress", &A::YesBtnPress)
        .Method("NoBtnPress", &A::NoBtnPress)
        .Method("MenuControl", &A::MenuControl);
    reg.Register<LevelButton>()
        .Field("currentLevel", &LevelButton::currentLevel)
        .Field("levelText", &LevelButton::levelText)
        .Method("LoadLevel", &LevelButton::LoadLevel);
    reg.Register<StageTexts>()
        .Field("Source", &StageTexts::Source)
        .Field("Level", &StageTexts::Level)
        .Field("Riddle", &StageTexts::Riddle)
        .Field("Hint", &StageTexts::Hint)
        .Field("Done", &StageTexts::Done);
}
