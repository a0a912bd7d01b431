#pragma once
// The splash menu of the stages build (build index 0): the splash once per
// process, then the menu; the level grid, whose buttons are enabled by
// "LevelLock" (a count: buttons 0 .. LevelLock - 1), the exit popup (its
// button and the back key), the coin bar, first-run coins. Coming back with
// ButtonSoundsClick::LevelTrue set opens the level selection at once.
#include <string>
#include <vector>

#include "core/RunState.h"
#include "platform/render/UiText.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"

class AsyncOperationProgressExample : public rb::Component {
    RB_COMPONENT(AsyncOperationProgressExample)
public:
    static inline rb::Ref<AsyncOperationProgressExample> Instance;  // the live splash menu
    static inline bool& isAppOpenShowed = RunState::Current().splashShown;

    // --- from the scene ---
    rb::Ref<rb::GameObject> MainMEnu;
    rb::Ref<rb::GameObject> Splash;
    std::vector<rb::Ref<rb::GameObject>> Levels;  // level buttons; child 0 each: the lock mark (empty where not shown)
    rb::Ref<rb::GameObject> Loading;
    rb::Ref<rb::UiText> CoinBAr;
    rb::Ref<rb::GameObject> ExitPopup;
    rb::Ref<rb::UiButton> Exitbtn;
    rb::Ref<rb::UiButton> Yesbtn;
    rb::Ref<rb::UiButton> Nobtn;
    rb::Ref<rb::GameObject> LevelSelction;  // optional
    rb::Ref<rb::GameObject> Content;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // --- operations (buttons) ---
    void UpdateCoins();
    void PlayFun();
    void LoadButton();
    void YesBtnPress();
    void NoBtnPress();
    void MenuControl(const std::string& Index);
    // Gives the level button of level `index` (when there is one) its lock
    // state; nothing before the menu starts.
    void ShowEntry(int index);

    static void Bind(rb::ComponentTypeBuilder<AsyncOperationProgressExample>& type);

private:
    void ShowExitPopup();
    void SplashSequence();

    bool started_ = false;
    int highest_ = 0;  // "LevelLock" within the grid
};
