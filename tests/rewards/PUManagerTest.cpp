// The hint of the power-up buttons on the gameplay scene of tests/ads/data:
// 25 coins after a 2-s coin flight, the coin-shortage screen below 25, one
// charge per hint whichever way it was asked for.
#include "ads/AdFixture.h"

#include "core/ButtonSoundsClick.h"
#include "rewards/PUManager.h"

namespace {

class PUManagerTest : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        Open("1");
        Frames(2);
        pu = W().FindObjectOfType<PUManager>();
        ASSERT_NE(pu, nullptr);
    }
    int Flying() {
        int n = 0;
        for (auto& c : pu->coins) n += c->ActiveSelf();
        return n;
    }
    void Space() {
        engine->Playback().KeyPress(rb::Key::Space);
        while (!engine->Playback().Idle()) Frames(1);
    }
    PUManager* pu = nullptr;
};

} // namespace

TEST_F(PUManagerTest, HintCosts25OrOpensTheShop) {
    struct Case {
        int coins;
        bool given;
    };
    for (const Case& c : {Case{25, true}, Case{24, false}, Case{60, true}}) {
        SCOPED_TRACE("coins " + std::to_string(c.coins));
        TearDown();
        SetUp();
        P().SetInt("Coins", c.coins);
        pu->Hint();
        EXPECT_EQ(Active("Canvas/Shop"), !c.given);
        EXPECT_EQ(Active("Canvas/Shop/HintPage"), !c.given);
        EXPECT_FALSE(Active("Canvas/Shop/DealsPage"));
        Seconds(1.95);
        EXPECT_EQ(Coins(), c.coins);  // taken when the flight is over
        EXPECT_FALSE(Active("Canvas/HintPanel"));
        Seconds(0.1);
        EXPECT_EQ(Coins(), c.given ? c.coins - 25 : c.coins);
        EXPECT_EQ(Active("Canvas/HintPanel"), c.given);
        if (c.given) {
            EXPECT_EQ(Text("Canvas/CoinText"), std::to_string(c.coins - 25));
        }
    }
}

// One launch per `delay` until 2 s: 20 coin images for 0.1 s, 4 for 0.5 s,
// each flying to the target and hidden on landing.
TEST_F(PUManagerTest, CoinFlightLaunchesOneImagePerDelay) {
    for (float delay : {0.1f, 0.5f}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        TearDown();
        SetUp();
        P().SetInt("Coins", 30);
        pu->delay = delay;
        pu->Hint();
        Seconds(1.9);
        EXPECT_EQ(Coins(), 30);
        Seconds(0.15);
        EXPECT_EQ(pu->currentCoin, delay < 0.2f ? 20 : 4);
        EXPECT_EQ(Coins(), 5);
        Seconds(0.6);
        EXPECT_EQ(Flying(), 0);
        const glm::vec3 home = W().FindByPath("Canvas/Home")->Position();
        for (auto& c : pu->coins) EXPECT_NEAR(glm::distance(c->Position(), home), 0, 0.01);
    }
}

TEST_F(PUManagerTest, AMissingCoinImageEndsTheHintWithoutCharge) {
    P().SetInt("Coins", 30);
    pu->coins.resize(5);
    pu->Hint();
    Seconds(2.5);
    EXPECT_EQ(Coins(), 30);
    EXPECT_FALSE(Active("Canvas/HintPanel"));
    EXPECT_FALSE(pu->HintRunning());
}

// A second press during the flight, or the space key, never charges twice,
// and the space key tests the balance like the button.
TEST_F(PUManagerTest, OneChargePerHintAndNeverBelowZero) {
    P().SetInt("Coins", 25);
    pu->Hint();
    Seconds(0.3);
    pu->Hint();
    Space();
    Seconds(2);
    EXPECT_EQ(Coins(), 0);

    // Another level with no coins left: the shop, no debt.
    TearDown();
    SetUp();
    P().SetInt("Coins", 0);
    Space();
    EXPECT_TRUE(Active("Canvas/Shop"));
    Seconds(2.5);
    EXPECT_EQ(Coins(), 0);

    // A double tap with coins for two hints still buys one.
    P().SetInt("Coins", 50);
    W().FindByPath("Canvas/Shop")->SetActive(false);
    pu->Hint();
    Frames(2);
    pu->Hint();
    Seconds(2.5);
    EXPECT_EQ(Coins(), 25);

    // Coins spent during the flight: no hint, no debt.
    TearDown();
    SetUp();
    W().FindByPath("Canvas/Shop")->SetActive(false);
    W().FindByPath("Canvas/HintPanel")->SetActive(false);
    P().SetInt("Coins", 25);
    Space();
    Seconds(1);
    P().SetInt("Coins", 10);
    Seconds(1.2);
    EXPECT_EQ(Coins(), 10);
    EXPECT_FALSE(Active("Canvas/HintPanel"));
    EXPECT_TRUE(Active("Canvas/Shop"));
}

// A hint bought on this level stays bought: closing its panel and asking
// again (button or space key) opens it at once and charges nothing; the next
// scene's level charges again.
TEST_F(PUManagerTest, AHintPaidForOnThisLevelReopensFree) {
    P().SetInt("Coins", 100);
    pu->Hint();
    Seconds(2.1);
    EXPECT_EQ(Coins(), 75);
    for (int again = 0; again < 3; ++again) {
        SCOPED_TRACE("reopened " + std::to_string(again));
        W().FindByPath("Canvas/HintPanel")->SetActive(false);
        if (again == 1) Space();
        else pu->Hint();
        EXPECT_TRUE(Active("Canvas/HintPanel"));
        EXPECT_FALSE(pu->HintRunning());
        Seconds(2.5);
        EXPECT_EQ(Coins(), 75);
        EXPECT_FALSE(Active("Canvas/Shop"));
    }
    pu->Retry();
    Frames(2);
    pu = W().FindObjectOfType<PUManager>();
    ASSERT_NE(pu, nullptr);
    pu->Hint();
    Seconds(2.1);
    EXPECT_EQ(Coins(), 50);
}

TEST_F(PUManagerTest, RetryReloadsTheSceneAndSkipClearsTheRetryFlag) {
    const int loads = W().SceneLoadCount();
    pu->Retry();
    Frames(1);
    EXPECT_EQ(W().SceneLoadCount(), loads + 1);
    EXPECT_EQ(W().ActiveSceneName(), "Play");
    EXPECT_TRUE(rb::Audio::WasPlayed("click"));
    ButtonSoundsClick::retriedLevel = true;
    W().FindObjectOfType<PUManager>()->Skip();
    EXPECT_FALSE(ButtonSoundsClick::retriedLevel);
}
