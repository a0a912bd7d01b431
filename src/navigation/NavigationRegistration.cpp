#include "navigation/NavigationRegistration.h"

#include "navigation/LevelGrid.h"
#include "navigation/LevelLocking.h"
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
}
