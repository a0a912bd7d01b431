// The loading scene between the menu and the gameplay scene.
#include "navigation/MenuFixture.h"

#include "platform/motion/Tween.h"
#include "platform/render/UiImage.h"
#include "platform/services/LaterFiles.h"

namespace {

class LoadingTest : public MenuFixture {
protected:
    // Enters the loading scene for `target` with the bar at `fill`, as if
    // the scene had saved it so; returns the bar.
    rb::UiImage* Enter(int target, float fill) {
        Loading::SceneToLoad = target;
        EXPECT_TRUE(engine->LoadScene("Loading"));
        rb::GameObject* bar = W().FindByPath("Canvas/BarBack/Bar");
        EXPECT_NE(bar, nullptr);
        auto* image = bar ? bar->GetComponent<rb::UiImage>() : nullptr;
        if (image) image->fillAmount = fill;
        return image;
    }
    bool InLoading() { return W().ActiveSceneName() == "Loading"; }
};

TEST_F(LoadingTest, PlayFillsTheBarInFiveSecondsThenLoadsTheGameplayScene) {
    Load("0");
    Seconds(3.1);
    Press("_1MainMenu.PlayBtnPress");
    Frames(1);
    ASSERT_TRUE(InLoading());
    auto* bar = W().FindByPath("Canvas/BarBack/Bar")->GetComponent<rb::UiImage>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f / 300);  // the first frame of the scene has filled
    EXPECT_TRUE(GameManager::Instance().ForUI);
    Frames(117);  // 118 frames: 39.3 %
    EXPECT_FALSE(Loading::AdsDisplayed);
    Frames(3);    // 121 frames: 40.3 %
    EXPECT_TRUE(Loading::AdsDisplayed);
    rb::Tweens::Value(0, 1, 100, [](float) {});  // anything still running dies with the loading
    Frames(178);  // 299 frames
    EXPECT_TRUE(InLoading());
    Frames(2);
    EXPECT_EQ(W().ActiveSceneIndex(), 1);
    EXPECT_FALSE(GameManager::Instance().ForUI);
    EXPECT_EQ(rb::Tweens::Count(), 0);
}

TEST_F(LoadingTest, BarSavedHalfFullPassesFortyPercentAtOnceAndLoadsAfterTwoAndAHalfSeconds) {
    Enter(0, 0.5f);
    Frames(1);
    EXPECT_TRUE(Loading::AdsDisplayed);
    Frames(148);  // 149 frames
    EXPECT_TRUE(InLoading());
    Frames(2);
    EXPECT_EQ(W().ActiveSceneIndex(), 0);
}

TEST_F(LoadingTest, TimeScaleZeroHoldsTheBar) {
    rb::UiImage* bar = Enter(1, 0);
    rb::Time::SetScale(0);
    Seconds(10);
    EXPECT_TRUE(InLoading());
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    EXPECT_FALSE(Loading::AdsDisplayed);
    rb::Time::SetScale(1);
    Seconds(5.1);
    EXPECT_EQ(W().ActiveSceneIndex(), 1);
}

// Files still on their way (a browser's page): the bar follows them from half
// way, never moves back, and the target loads only once they are here.
TEST_F(LoadingTest, FilesOnTheirWayHoldTheBarUntilTheyArrive) {
    struct Arrive {
        ~Arrive() { rb::LaterFiles::Arrived(); }  // whatever happens, the next test finds every file
    } arrive;
    rb::UiImage* bar = Enter(1, 0);
    rb::LaterFiles::Expect();
    Seconds(6);
    EXPECT_TRUE(InLoading());
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
    rb::LaterFiles::Report(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f + 1.0f / 300);  // filling again, at its own pace
    Seconds(2);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.745f);
    rb::LaterFiles::Report(0.2f);  // a late report does not move it back
    Seconds(2);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.745f);
    EXPECT_FLOAT_EQ(rb::LaterFiles::Progress(), 0.5f);
    rb::LaterFiles::Report(1);
    Seconds(2);
    EXPECT_TRUE(InLoading());
    EXPECT_LT(bar->fillAmount, 1.0f);
    rb::LaterFiles::Arrived();
    Seconds(0.1);
    EXPECT_EQ(W().ActiveSceneIndex(), 1);
}

} // namespace
