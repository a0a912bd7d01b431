// The reward panel of the shipped gameplay scene's level-complete card: the
// claim path with its coin burst, the no-thanks path, one payment per panel,
// and the win panel's particles, loop stop and canvas switch.
#include <string>

#include "core/ButtonSoundsClick.h"
#include "core/SoundManager.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "ads/RewardDispatch.h"
#include "rewards/Reward.h"
#include "rewards/SmoothRotate.h"
#include "rewards/coinReward.h"
#include "support/GameHarness.h"

namespace {

const std::string kPanel = "Canvas/LevelComplete/Card/RewardSlot/RewardPanel";

class CoinRewardTest : public GameHarness {
protected:
    CoinRewardTest() : GameHarness("../assets") {}

    void SetUp() override {
        GameHarness::SetUp();
        if (HasFatalFailure()) return;
        P().SetInt("Coins", 50);
        Load("1");
        if (HasFatalFailure()) return;
        // The level itself plays no part here: it holds still behind the panel.
        W().FindByPath("Levels")->SetActive(false);
    }
    void OpenPanel() {
        W().FindByPath("Canvas/LevelComplete")->SetActive(true);
        Frames(1);
    }

    // The no-thanks option may come a little after the panel (the multiplier
    // offer shows it once its pointer has settled on a zone).
    void WaitForNoThanks() {
        for (int i = 0; i < 300 && !rb::UiButton::FindBound(W(), "coinReward.NoThanksPanel", std::nullopt); ++i) Frames(1);
    }

    rb::GameObject& At(const std::string& path) {
        rb::GameObject* o = W().FindByPath(kPanel + "/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    std::string CounterText() { return At("Counter/CounterText").GetComponent<rb::UiText>()->text; }
};

TEST_F(CoinRewardTest, ClaimBurstsTheCoinsAndPaysHalfASecondAfterTheClaim) {
    OpenPanel();
    EXPECT_EQ(CounterText(), "50");
    Press("coinReward.CountCoins");
    rb::GameObject& pile = At("PileOfCoins");
    ASSERT_EQ(pile.ChildCount(), 12u);
    EXPECT_TRUE(pile.ActiveSelf());
    EXPECT_TRUE(rb::Audio::WasPlayed("spray"));

    Seconds(0.05);
    EXPECT_GT(pile.Child(0)->LocalScale().x, 0);
    Seconds(0.40);  // 0.45 s
    EXPECT_EQ(Coins(), 50);
    Seconds(0.07);  // 0.52 s
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(CounterText(), "60");

    // The last of twelve images pops in 1.1 s after the first.
    Seconds(0.53);  // 1.05 s
    EXPECT_EQ(pile.Child(11)->LocalScale().x, 0);
    Seconds(0.1);   // 1.15 s
    EXPECT_GT(pile.Child(11)->LocalScale().x, 0);
    Seconds(0.15);  // 1.3 s: the counter's icon pulses
    EXPECT_GT(At("Counter/Icon").LocalScale().x, 1.0f);

    // The first image has flown to the icon and shrunk away.
    Seconds(0.6);   // 1.9 s
    glm::vec3 gap = pile.Child(0)->Position() - At("Counter/Icon").Position();
    EXPECT_LT(glm::length(glm::vec2(gap)), 2.0f);
    Seconds(0.7);   // 2.6 s: the choices go, the panel bounces
    EXPECT_FALSE(At("ClaimButton").ActiveSelf());
    EXPECT_FALSE(At("NoThanksButton").ActiveSelf());
    EXPECT_EQ(Coins(), 60);
}

TEST_F(CoinRewardTest, NoThanksPaysWhenTheFirstBounceEnds) {
    OpenPanel();
    WaitForNoThanks();
    Press("coinReward.NoThanksPanel");
    Seconds(0.58);
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(At("ClaimButton").ActiveSelf());
    Seconds(0.05);  // 0.63 s
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(CounterText(), "60");
    EXPECT_FALSE(At("ClaimButton").ActiveSelf());
    Seconds(0.2);
    EXPECT_FLOAT_EQ(At("").LocalScale().x, 1.0f);  // back from the bounce
}

TEST_F(CoinRewardTest, APanelPaysItsTenCoinsOnce) {
    OpenPanel();
    WaitForNoThanks();
    Press("coinReward.CountCoins");
    Press("coinReward.NoThanksPanel");   // both choices are still shown during the wait
    coinReward::Instance->NoThanksPanel();  // the end of a multiplier grant
    Seconds(3);
    EXPECT_EQ(Coins(), 60);

    // The next level's panel pays again.
    ASSERT_TRUE(engine->LoadScene("1"));
    Frames(1);
    W().FindByPath("Levels")->SetActive(false);
    OpenPanel();
    WaitForNoThanks();
    Press("coinReward.NoThanksPanel");
    Press("coinReward.CountCoins");
    Seconds(3);
    EXPECT_EQ(Coins(), 70);
}

// The card says what the level credited: after the multiplier's video the
// collected line counts the multiplier's coins too.
TEST_F(CoinRewardTest, TheCollectedLineSaysWhatTheLevelCredited) {
    OpenPanel();
    SmoothRotate* wheel = W().FindObjectOfType<SmoothRotate>();
    ASSERT_NE(wheel, nullptr);
    for (int i = 0; i < 60 && !wheel->ZoneRead(); ++i) Frames(1);
    ASSERT_TRUE(wheel->ZoneRead());
    GrantReward(RewardCode::Multiplier);
    Seconds(3);
    ASSERT_GT(wheel->Vale, 0);
    const int credited = 10 * wheel->Vale + 10;
    EXPECT_EQ(Coins(), 50 + credited);
    EXPECT_EQ(coinReward::Instance->Credited(), credited);
    ASSERT_TRUE(At("Collected").ActiveSelf());
    EXPECT_EQ(At("Collected").GetComponent<rb::UiText>()->text, "🪙 +" + std::to_string(credited) + " collected!");
}

// One level, one reward: once CLAIM or no thanks is taken the multiplier's
// offer is spent, and a video watched then pays nothing more.
TEST_F(CoinRewardTest, AClaimedLevelSpendsTheMultiplierOffer) {
    for (const char* path : {"coinReward.CountCoins", "coinReward.NoThanksPanel"}) {
        SCOPED_TRACE(path);
        TearDown();
        SetUp();
        OpenPanel();
        WaitForNoThanks();
        SmoothRotate* wheel = W().FindObjectOfType<SmoothRotate>();
        ASSERT_NE(wheel, nullptr);
        Press(path);
        Seconds(3);
        EXPECT_EQ(Coins(), 60);
        EXPECT_FALSE(wheel->Rewardedbtn->IsInteractable());
        GrantReward(RewardCode::Multiplier);
        Seconds(3);
        EXPECT_EQ(Coins(), 60);
        EXPECT_EQ(At("Collected").GetComponent<rb::UiText>()->text, "🪙 +10 collected!");
    }
}

TEST_F(CoinRewardTest, LeavingDuringTheWaitStillPays) {
    OpenPanel();
    Press("coinReward.CountCoins");
    Press("GameplayHandler.NextLevel");  // 0.1 s later: the scene reloads at once
    Frames(2);
    EXPECT_EQ(Coins(), 60);
}

TEST_F(CoinRewardTest, WinPanelPlaysItsParticlesTwiceAndStopsTheCoinLoop) {
    SoundManager::instance->PlayLoop("coin");
    ButtonSoundsClick::retriedLevel = true;
    ASSERT_TRUE(rb::Audio::IsLooping("coin"));
    OpenPanel();
    EXPECT_FALSE(rb::Audio::IsLooping("coin"));
    EXPECT_FALSE(ButtonSoundsClick::retriedLevel);
    auto* particles = At("WinParticles").GetComponent<rb::ParticleSystem>();
    Seconds(0.4);
    int first = particles->AliveCount();
    EXPECT_GT(first, 0);
    Seconds(0.2);
    EXPECT_GT(particles->AliveCount(), first);  // the second burst
    // The panel lives on "Canvas", so it leaves that canvas on.
    EXPECT_TRUE(W().FindByPath("Canvas")->GetComponent<rb::Canvas>()->Enabled());
}

TEST_F(CoinRewardTest, WinPanelWithAWinParticleSwitchesTheCanvasOff) {
    rb::GameObject* particle = W().CreateObject("WinParticle");
    particle->SetActive(false);
    rb::GameObject* panel = W().CreateObject("WinPanel");
    panel->SetActive(false);
    panel->AddComponent<Reward>()->winParticle = particle;
    panel->SetActive(true);
    EXPECT_TRUE(particle->ActiveSelf());
    auto* canvas = W().FindByPath("Canvas")->GetComponent<rb::Canvas>();
    EXPECT_EQ(panel->GetComponent<Reward>()->gameplayCanvas.Get(), canvas);
    EXPECT_FALSE(canvas->Enabled());
}

} // namespace
