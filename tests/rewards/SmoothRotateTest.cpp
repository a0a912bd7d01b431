// The multiplier pointer on the gameplay scene of tests/ads/data: the zone
// read one frame after it is shown, the offer and the no-thanks option, the
// grant by zone, the swing that freezes at the grant.
#include "ads/AdFixture.h"

#include <glm/gtc/quaternion.hpp>

#include "core/SoundManager.h"
#include "platform/render/ParticleSystem.h"
#include "rewards/SmoothRotate.h"

namespace {

class SmoothRotateTest : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        P().SetInt("Coins", 100);
        Open("1");
        Frames(2);
    }
    // Shows the panel with the zone under the pointer tagged `tag`.
    SmoothRotate& Show(const std::string& tag = "X4") {
        W().FindByPath("LevelComplete/RewardPanel/Zones/X4")->SetTag(tag);
        W().FindByPath("LevelComplete")->SetActive(true);
        Frames(3);
        return *W().FindObjectOfType<SmoothRotate>();
    }
    rb::UiButton& Offer() { return *W().FindByPath("LevelComplete/RewardPanel/Offer")->GetComponent<rb::UiButton>(); }
    float Angle() { return W().FindByPath("LevelComplete/RewardPanel/Pointer")->EulerAngles().z; }
};

} // namespace

TEST_F(SmoothRotateTest, GrantPaysTenTimesTheZoneWithParticlesAndTheCoinSound) {
    struct Case {
        std::string tag;
        int vale;
        int paid;
    };
    for (const Case& c : {Case{"X2", 2, 20}, Case{"X4", 4, 40}, Case{"X8", 8, 80}, Case{"Gold", 0, 0}}) {
        SCOPED_TRACE(c.tag);
        TearDown();
        SetUp();
        SmoothRotate& wheel = Show(c.tag);
        EXPECT_EQ(wheel.storeValue, c.tag);
        rb::Audio::ClearHistory();
        wheel.Rewarded();
        EXPECT_EQ(wheel.Vale, c.vale);
        EXPECT_EQ(Coins(), 100 + c.paid);
        EXPECT_EQ(Text("LevelComplete/RewardPanel/Counter"), std::to_string(100 + c.paid));
        EXPECT_TRUE(W().FindByPath("LevelComplete/RewardPanel/Sparkles")->GetComponent<rb::ParticleSystem>()->IsPlaying());
        Frames(1);
        EXPECT_TRUE(SoundManager::instance->loopSource->IsPlaying());
        EXPECT_EQ(SoundManager::instance->loopSource->clip, "coin");
        // Nothing else stops the loop here (no coin reward pays): the pointer does, 2 s on.
        Seconds(2.1);
        EXPECT_FALSE(SoundManager::instance->loopSource->IsPlaying());
    }
}

TEST_F(SmoothRotateTest, ZoneReadEnablesTheOfferAndNoThanksFollowsThreeSecondsLater) {
    EXPECT_FALSE(Offer().IsInteractable());
    W().FindByPath("LevelComplete")->SetActive(true);
    Frames(1);  // started: the zone is read in the frame after
    SmoothRotate& wheel = *W().FindObjectOfType<SmoothRotate>();
    EXPECT_FALSE(wheel.ZoneRead());
    Frames(1);
    EXPECT_TRUE(wheel.ZoneRead());
    EXPECT_EQ(wheel.storeValue, "X4");  // the pointer's own collider is passed over
    EXPECT_TRUE(Offer().IsInteractable());
    rb::Time::SetScale(0);  // real time: a paused game still offers it
    Seconds(2.9);
    EXPECT_FALSE(Active("LevelComplete/RewardPanel/NoThanks"));
    Seconds(0.15);
    EXPECT_TRUE(Active("LevelComplete/RewardPanel/NoThanks"));
}

TEST_F(SmoothRotateTest, WithoutAZoneUnderThePivotNothingIsOffered) {
    W().FindByPath("LevelComplete/RewardPanel/Zones")->SetPosition({0, 3, 0});
    SmoothRotate& wheel = Show();
    EXPECT_FALSE(wheel.ZoneRead());
    EXPECT_EQ(wheel.storeValue, "");
    EXPECT_FALSE(Offer().IsInteractable());
    Seconds(3.5);
    EXPECT_FALSE(Active("LevelComplete/RewardPanel/NoThanks"));
}

// The pointer swings while the ad plays, and stays where the grant froze it.
TEST_F(SmoothRotateTest, SwingsUntilTheGrantFreezesIt) {
    SmoothRotate& wheel = Show();
    EXPECT_NEAR(Angle(), 30, 3);  // the start of the swing (two frames in)
    Seconds(0.5);
    const float half = Angle() > 180 ? Angle() - 360 : Angle();
    EXPECT_NEAR(half, 0, 3);  // half way over 1 s
    Seconds(0.7);
    const float end = Angle() > 180 ? Angle() - 360 : Angle();
    EXPECT_NEAR(end, -30, 1);  // resting at the other end
    Seconds(0.55);
    const float moving = Angle();
    wheel.Rewarded();
    Seconds(3);
    EXPECT_FLOAT_EQ(Angle(), moving);
    EXPECT_TRUE(wheel.ischeck);
}

// One grant per pointer: the offer is spent and a second grant pays nothing.
TEST_F(SmoothRotateTest, APointerPaysOnce) {
    SmoothRotate& wheel = Show();
    wheel.Rewarded();
    EXPECT_FALSE(Offer().IsInteractable());
    wheel.Rewarded();
    EXPECT_EQ(Coins(), 140);
}

TEST_F(SmoothRotateTest, TheOfferStoresCode3AndAsksForARewardedAd) {
    Open("0");
    Seconds(0.5);
    Open("1");
    Frames(2);
    SmoothRotate& wheel = Show();
    P().SetInt("rewardToGive", 1);
    wheel.ShowRewardedAd();
    EXPECT_EQ(P().GetInt("rewardToGive"), 3);
    Frames(1);
    EXPECT_EQ(Count("shown", "rewarded"), 1);
    Seconds(2);
    EXPECT_FALSE(wheel.ischeck);  // still swinging while the ad plays
    Seconds(1.2);
    EXPECT_TRUE(wheel.ischeck);
    EXPECT_EQ(Coins(), 140);
}
