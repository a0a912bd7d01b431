// The main menu scene as shipped: first-run coins, the "LP" request, the quit
// popup on the back key, the splash and the links.
#include "navigation/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Canvas.h"

namespace {

class MainMenuTest : public MenuFixture {
protected:
    // The splash covers the menu (and takes its taps) for 3 s.
    void LoadMenu() {
        Load("0");
        Seconds(3.1);
    }
    const std::string popup = "Canvas/ExitPopup";
};

TEST_F(MainMenuTest, FreshInstallShowsFiftyCoinsOnce) {
    LoadMenu();
    EXPECT_EQ(Text("Canvas/CoinBox/CoinText"), "50");
    EXPECT_EQ(P().GetInt("Coins"), 50);
    EXPECT_EQ(P().GetInt("Levelsss0"), 1);
    EXPECT_EQ(P().GetInt("LevelLock"), 0);  // the highest unlocked level: level 1
    EXPECT_EQ(P().GetInt("FirstTimeLaunched"), 1);  // the stages build's menu grants no more

    P().SetInt("Coins", 20);  // spent meanwhile
    LoadMenu();
    EXPECT_EQ(Text("Canvas/CoinBox/CoinText"), "20");
    EXPECT_EQ(P().GetInt("Coins"), 20);
}

// A store the stages build has started keeps its coins: one first-start gift a store.
TEST_F(MainMenuTest, AStoreFromTheStagesBuildKeepsItsCoins) {
    P().SetInt("FirstTimeLaunched", 1);
    P().SetInt("Coins", 300);
    LoadMenu();
    EXPECT_EQ(P().GetInt("Coins"), 300);
    EXPECT_EQ(Text("Canvas/CoinBox/CoinText"), "300");
}

TEST_F(MainMenuTest, SplashLastsThreeRealSeconds) {
    Load("0");
    rb::Time::SetScale(0);  // real time: a paused game still ends the splash
    Seconds(2.9);
    EXPECT_TRUE(Active("Canvas/Splash"));
    Seconds(0.15);
    EXPECT_FALSE(Active("Canvas/Splash"));
}

TEST_F(MainMenuTest, LpOpensTheLevelSelectionOnce) {
    P().SetInt("LP", 1);
    LoadMenu();
    EXPECT_TRUE(Active("Canvas/LevelSelection"));
    EXPECT_EQ(P().GetInt("LP"), 0);
    LoadMenu();
    EXPECT_FALSE(Active("Canvas/LevelSelection"));
}

TEST_F(MainMenuTest, BackKeyTwiceOpensOnePopupThatOpensAgainAfterNo) {
    LoadMenu();
    rb::Audio::ClearHistory();
    BackKey();
    EXPECT_TRUE(Active(popup));
    EXPECT_TRUE(GameManager::Instance().ForUI);
    BackKey();
    EXPECT_TRUE(Active(popup));
    EXPECT_EQ(Plays("click"), 1);

    Press("_1MainMenu.NoBtnPress");
    EXPECT_FALSE(Active(popup));
    EXPECT_FALSE(GameManager::Instance().ForUI);
    BackKey();
    EXPECT_TRUE(Active(popup));

    Press("_1MainMenu.YesBtnPress");
    EXPECT_TRUE(rb::Device::QuitRequested());
}

TEST_F(MainMenuTest, RateUsOpensTheStorePageButNotWhileThePopupIsOpen) {
    LoadMenu();
    BackKey();
    rb::Audio::ClearHistory();
    Menu()->RateUsNow();  // the popup covers the button; a stray call still opens nothing
    EXPECT_EQ(Plays("click"), 1);
    EXPECT_TRUE(rb::Device::OpenedUrls().empty());

    Press("_1MainMenu.NoBtnPress");
    rb::GameObject* music = W().Find("BgSound");
    ASSERT_TRUE(music);
    auto* source = music->GetComponent<rb::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->IsPlaying());
    rb::Audio::ClearHistory();
    Press("_1MainMenu.RateUsNow");
    EXPECT_EQ(Plays("click"), 2);
    EXPECT_EQ(rb::Device::OpenedUrls(), std::vector<std::string>{"market://details?id=com.example.riddles"});
    EXPECT_FALSE(source->IsPlaying()) << "the music waits while the player is at the store page";
}

TEST_F(MainMenuTest, PolicyAndWebsiteOpenTheConfiguredAddresses) {
    LoadMenu();
    Press("_1MainMenu.VisitWebsite");
    Press("_1MainMenu.PolicyBtnPress");
    EXPECT_EQ(rb::Device::OpenedUrls(),
              (std::vector<std::string>{"https://example.org/privacy", "https://example.org/policy"}));
    // Away in the browser: the menu holds still until the player is back.
    EXPECT_TRUE(GameManager::Instance().ForUI);
    BackKey();
    EXPECT_FALSE(Active(popup));
    Press("_1MainMenu.PolicyBtnPress");
    EXPECT_EQ(rb::Device::OpenedUrls().size(), 2u);

    engine->Playback().FocusLost();
    engine->Playback().FocusGained();
    Frames(3);
    EXPECT_FALSE(GameManager::Instance().ForUI);
    BackKey();
    EXPECT_TRUE(Active(popup));
}

TEST_F(MainMenuTest, RewardedCoinsAskForARewardedAdWithCodeOne) {
    LoadMenu();
    Press("_1MainMenu.ShowRewardedVideo");
    EXPECT_EQ(P().GetInt("rewardToGive"), 1);
}

// The idle menu, and its level grid once it has stopped scrolling, lay out
// nothing frame after frame (the closed quit popup's pulsing button included),
// and a tap that changes the screen is laid out at once.
TEST_F(MainMenuTest, AnIdleMenuLaysOutNothing) {
    LoadMenu();
    Frames(2);
    uint64_t walked = rb::Canvas::LayoutsWalked();
    Frames(60);
    EXPECT_EQ(rb::Canvas::LayoutsWalked(), walked);
    Press("ObjectSwitch.Show");
    EXPECT_GT(rb::Canvas::LayoutsWalked(), walked);
    EXPECT_TRUE(Active("Canvas/LevelSelection"));
    Seconds(2.2);  // the grid scrolls to its end and back
    walked = rb::Canvas::LayoutsWalked();
    Frames(60);
    EXPECT_EQ(rb::Canvas::LayoutsWalked(), walked);
}

} // namespace
