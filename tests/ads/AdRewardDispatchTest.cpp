// The reward dispatch of a watched rewarded ad, by the stored reward code,
// in the menu and in the gameplay scene.
#include "ads/AdFixture.h"
#include "ads/RewardDispatch.h"

#include "rewards/SmoothRotate.h"
#include "rewards/coinReward.h"

namespace {

class AdReward : public AdFixture {
protected:
    // The gameplay scene, reached from the menu as in a run.
    void StartGameplay() {
        StartMenu();
        Open("1");
        Frames(2);
        ASSERT_NE(GameplayHandler::instance.Get(), nullptr);
    }
    // The level-complete panel with the pointer's zone read.
    SmoothRotate* OpenRewardPanel() {
        W().FindByPath("LevelComplete")->SetActive(true);
        Frames(3);
        return W().FindObjectOfType<SmoothRotate>();
    }
    // Shows the loaded rewarded ad and plays it to its end (3 s) and the frame after.
    void Watch(int code) {
        ASSERT_TRUE(Ads()->rewardedAd && Ads()->rewardedAd->CanShow());
        Ads()->ShowRewardedAd(code);
        Seconds(3.1);
    }
};

} // namespace

TEST_F(AdReward, Code1Pays25AndRefreshesTheSceneCoinText) {
    struct Case {
        const char* scene;
        const char* text;
    };
    for (const Case& c : {Case{"0", "Canvas/CoinText"}, Case{"1", "Canvas/CoinText"}}) {
        SCOPED_TRACE(std::string("scene ") + c.scene);
        TearDown();
        SetUp();
        if (std::string(c.scene) == "1") StartGameplay();
        else StartMenu();
        P().SetInt("Coins", 5);
        if (std::string(c.scene) == "1") GameplayHandler::instance->ShowRewardedVideo();
        else W().FindObjectOfType<_1MainMenu>()->ShowRewardedVideo();
        EXPECT_EQ(P().GetInt("rewardToGive"), 1);
        Seconds(3.1);
        EXPECT_EQ(Coins(), 30);
        EXPECT_EQ(Text(c.text), "30");
        EXPECT_EQ(P().GetInt("rewardToGive"), -1);
    }
}

// The skip goes straight to the next level even where an interstitial would follow.
TEST_F(AdReward, Code2SkipsTheLevelWithoutAnInterstitial) {
    rb::Device::SetNetworkOverride(true);
    for (int n = 0; n <= 4; ++n) P().SetInt("Levelsss" + std::to_string(n), 1);
    StartGameplay();
    EXPECT_EQ(GameplayHandler::instance->CurrentLevel(), 4);
    const int loads = W().SceneLoadCount();
    GameplayHandler::instance->ShowRewardedVideoLevelSkip();
    Seconds(3.1);
    Frames(1);
    EXPECT_EQ(W().SceneLoadCount(), loads + 1);
    EXPECT_EQ(GameplayHandler::instance->CurrentLevel(), 5);
    EXPECT_EQ(P().GetInt("LevelLock"), 5);
    EXPECT_FALSE(GameplayHandler::skip);
    EXPECT_EQ(P().GetInt("rewardToGive"), -1);
    Seconds(4);
    EXPECT_EQ(Count("shown", "interstitial"), 0);
    EXPECT_EQ(W().SceneLoadCount(), loads + 1);
}

// Code 3, and any code nobody stored (-1, an absent key, a stray value), pays
// the pointer's multiplier (x4 here: 40) and then the coin reward's 10.
TEST_F(AdReward, OtherCodesPayTheMultiplierThenTheCoinReward) {
    for (int code : {3, -1, 0, 7}) {
        SCOPED_TRACE("code " + std::to_string(code));
        TearDown();
        SetUp();
        StartGameplay();
        SmoothRotate* wheel = OpenRewardPanel();
        ASSERT_NE(wheel, nullptr);
        ASSERT_EQ(wheel->storeValue, "X4");
        P().SetInt("Coins", 100);
        Watch(code);
        EXPECT_EQ(Coins(), 140);
        EXPECT_TRUE(wheel->ischeck);
        EXPECT_EQ(wheel->Vale, 4);
        Seconds(0.7);
        EXPECT_EQ(Coins(), 150);
        EXPECT_TRUE(coinReward::Instance->CoinsPaid());
        EXPECT_EQ(Text("LevelComplete/RewardPanel/Counter"), "150");
        EXPECT_EQ(P().GetInt("rewardToGive"), -1);
    }
}

// A reward whose receivers are not in the scene is spent and changes nothing.
TEST_F(AdReward, CodesWithoutTheirReceiversInTheSceneDoNothing) {
    StartMenu();
    P().SetInt("Coins", 7);
    for (int code : {2, 3}) {
        SCOPED_TRACE("code " + std::to_string(code));
        const int loads = W().SceneLoadCount();
        Watch(code);
        Seconds(0.7);
        EXPECT_EQ(Coins(), 7);
        EXPECT_EQ(P().GetInt("rewardToGive"), -1);
        EXPECT_EQ(W().SceneLoadCount(), loads);
        EXPECT_FALSE(GameplayHandler::skip);
        Seconds(0.5);  // the next ad loads
    }
}

// An ad closed before its end pays nothing and keeps the code; the next
// offer's code replaces it and is the one paid.
TEST_F(AdReward, TheLastOfferBeforeAWatchedAdWins) {
    StartGameplay();
    P().SetInt("Coins", 0);
    GameplayHandler::instance->ShowRewardedVideo();
    Seconds(1);
    ASSERT_TRUE(rb::AdSdk::CloseShownAd());
    Seconds(0.5);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(P().GetInt("rewardToGive"), 1);
    const int level = GameplayHandler::instance->CurrentLevel();
    GameplayHandler::instance->ShowRewardedVideoLevelSkip();
    Seconds(3.1);
    Frames(1);
    EXPECT_EQ(GameplayHandler::instance->CurrentLevel(), level + 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(P().GetInt("rewardToGive"), -1);
}

// The reward travels with its request: a stored code changed while the ad
// plays (another copy of the game, a damaged store) does not change what is paid.
TEST_F(AdReward, TheRequestNotTheStoreSaysWhatIsPaid) {
    StartGameplay();
    P().SetInt("Coins", 10);
    const int level = GameplayHandler::instance->CurrentLevel();
    GameplayHandler::instance->ShowRewardedVideo();
    EXPECT_EQ(P().GetInt("rewardToGive"), 1);  // still written for the stored data
    P().SetInt("rewardToGive", 2);
    Seconds(3.1);
    Frames(1);
    EXPECT_EQ(Coins(), 35);
    EXPECT_EQ(GameplayHandler::instance->CurrentLevel(), level);
    EXPECT_EQ(P().GetInt("rewardToGive"), -1);
}

// The rewarded screen says what the request grants, not the ad settings'
// reward; the test reward screen says it too.
TEST_F(AdReward, TheAdScreenSaysWhatTheRequestGrants) {
    const std::pair<int, const char*> cases[] = {
        {1, "25 coins"}, {2, "a level skip"}, {3, "the level's coins ×4"}};
    for (auto [code, grants] : cases) {
        SCOPED_TRACE("code " + std::to_string(code));
        TearDown();
        SetUp();
        StartGameplay();
        ASSERT_NE(OpenRewardPanel(), nullptr);
        EXPECT_EQ(RewardText(RewardCode(code)), grants);
        ASSERT_TRUE(Ads()->rewardedAd && Ads()->rewardedAd->CanShow());
        Ads()->ShowRewardedAd(code);
        Frames(1);
        const rb::AdOverlay overlay = rb::AdSdk::Overlay();
        ASSERT_FALSE(overlay.lines.empty());
        EXPECT_EQ(overlay.lines.front(), std::string("Watch to the end to earn ") + grants);
    }
}
