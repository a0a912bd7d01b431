#pragma once
// The main menu (build index 0). Every start: first-run coins (50, once per
// install), level 0 unlocked, the 3-second splash, the coin balance, the quit
// popup's buttons wired and its no button pulsing, the level selection opened
// when the gameplay scene asked for it ("LP"), analytics once per process.
// The back key opens the quit popup; play, the rewarded video for coins and
// the rate-us, policy and website links are its buttons. The popups and the
// scene change are guarded by GameManager.ForUI.
#include <string>

#include "platform/render/UiText.h"
#include "core/RunState.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"

class _1MainMenu : public rb::Component {
    RB_COMPONENT(_1MainMenu)
public:
    static inline std::string& StorePackageLoc = RunState::Current().storePackage;  // for the rate-us link
    static inline bool& GAinitialized = RunState::Current().analyticsStarted;  // analytics started in this process

    // --- from the scene ---
    rb::Ref<rb::GameObject> LevelSelection;
    rb::Ref<rb::GameObject> SplashPanel;  // optional; its own content closes it
    std::string StorePackage;             // empty: the storePackage of config/links.json
    rb::Ref<rb::GameObject> ExitPopup;
    rb::Ref<rb::UiButton> YesBtn;
    rb::Ref<rb::UiButton> NoBtn;
    rb::Ref<rb::UiText> CoinText;
    rb::Ref<rb::GameObject> Splashh;

    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

    // --- operations (buttons) ---
    void UpdateCoins();
    void PlayBtnPress();
    void ShowRewardedVideo();
    void OpenLink(const std::string& link);
    void YesBtnPress();
    void NoBtnPress();
    void RateUsNow();
    void PolicyBtnPress();
    void VisitWebsite();

    static void Bind(rb::ComponentTypeBuilder<_1MainMenu>& type);

private:
    void ButtonClick();
    bool policyOpened_ = false;  // the policy link holds ForUI until the player is back
};
