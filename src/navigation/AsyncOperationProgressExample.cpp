#include "navigation/AsyncOperationProgressExample.h"

#include <algorithm>

#include "core/Amounts.h"
#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "core/ButtonSoundsClick.h"
#include "core/SoundManager.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/render/Canvas.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Time.h"
#include "platform/services/Device.h"
#include "platform/store/Prefs.h"

namespace {
void Show(const rb::Ref<rb::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
void Click() {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->buttonClick);
}
} // namespace

void AsyncOperationProgressExample::OnStart() {
    auto& prefs = rb::Prefs::Current();
    RunState::Current().stageShown = -1;  // the next stage opens at its start screen
    // The first start of a store, by either build, grants once: a store the
    // main menu has started already keeps its coins.
    if (prefs.GetInt(keys::FirstTimeLaunched) == 0) {
        prefs.SetInt(keys::FirstTimeLaunched, 1);
        if (prefs.GetInt(keys::First_Time_Reward) == 0) {
            prefs.SetInt(keys::First_Time_Reward, 1);
            Coins::Set(amounts::StagesFirstGift);
        }
    }
    if (auto* b = Exitbtn.Get()) b->AddListener("AsyncOperationProgressExample.ShowExitPopup", [this] { ShowExitPopup(); });
    if (auto* b = Yesbtn.Get()) b->AddListener("AsyncOperationProgressExample.YesBtnPress", [this] { YesBtnPress(); });
    if (auto* b = Nobtn.Get()) b->AddListener("AsyncOperationProgressExample.NoBtnPress", [this] { NoBtnPress(); });
    UpdateCoins();
    if (ButtonSoundsClick::LevelTrue) {
        Show(Splash, false);
        Show(LevelSelction, true);
        ButtonSoundsClick::LevelTrue = false;
    }
    Instance = this;
    SplashSequence();
    // "LevelLock" is the index of the highest unlocked level, in both builds;
    // the grid opens up to it (never past its own buttons, and without writing
    // the store: a grid of fewer buttons than levels loses no progress), and
    // every level a win unlocked ("Levelsss").
    highest_ = std::clamp(prefs.GetInt(keys::LevelLock), 0, int(Levels.size()) - 1);
    started_ = true;
    for (size_t i = 0; i < Levels.size(); ++i) ShowEntry(int(i));
    // A scene left paused (a popup at time scale 0) does not hold the menu.
    rb::Time::SetScale(1);
}

void AsyncOperationProgressExample::ShowEntry(int index) {
    if (!started_ || index < 0 || index >= int(Levels.size())) return;
    rb::GameObject* level = Levels[size_t(index)].Get();
    if (!level) return;
    const bool unlocked = index <= highest_ || rb::Prefs::Current().GetInt(keys::Levelsss(index)) == 1;
    if (auto* button = level->GetComponent<rb::UiButton>()) button->SetInteractable(unlocked);
    if (rb::GameObject* lock = level->Child(0)) lock->SetActive(!unlocked);
}

void AsyncOperationProgressExample::OnUpdate() {
    auto* popup = ExitPopup.Get();
    // While the popup is already showing, the back key does nothing, so the click sound is not
    // repeated.
    if (rb::Input::BackReleased() && popup && !popup->ActiveSelf()) ShowExitPopup();
}

void AsyncOperationProgressExample::OnDestroy() {
    // Clears the reference only if it still points here, so a menu that has since replaced this
    // one stays registered.
    if (Instance == this) Instance.Reset();
}

void AsyncOperationProgressExample::SplashSequence() {
    if (isAppOpenShowed) return;
    // The wait uses real time, so a time scale of 0 does not hold the splash. isAppOpenShowed is
    // set only once the menu is shown.
    StartRoutine(rb::Routine("Splash")
                     .Do([this] { Show(Splash, true); })
                     .WaitRealtime(3)
                     .Do([this] {
                         Show(Splash, false);
                         Show(MainMEnu, true);
                         isAppOpenShowed = true;
                     }));
}

void AsyncOperationProgressExample::UpdateCoins() { Coins::Show(CoinBAr); }

void AsyncOperationProgressExample::PlayFun() {
    Click();
    Show(MainMEnu, false);
    Show(LevelSelction, true);
    // The grid scrolls to its far end and back. The content is laid out by
    // its rect, so the far end is where its bottom meets the viewport's.
    auto* content = Content.Get();
    if (!content || !content->Rect()) return;
    float far = 0;
    if (auto* viewport = content->Parent(); viewport && viewport->Rect()) {
        const rb::ScreenRect all = rb::Canvas::ScreenRectOf(*content), view = rb::Canvas::ScreenRectOf(*viewport);
        // The height ratio turns screen measures into rect units: with a sizeDelta.y of 2000,
        // content 1000 high and a viewport 400 high, far is 2000 * 0.6 = 1200. Content shorter
        // than the viewport gives a negative value, which becomes 0 below.
        if (all.h > 0) far = content->Rect()->sizeDelta.y * (1 - view.h / all.h);
    }
    // The callback runs a second later, so it holds a reference it can check again instead of a
    // raw pointer.
    rb::Ref<rb::GameObject> target = content;
    rb::Tweens::AnchorPos(content, {0, std::max(far, 0.0f)}, 1).OnComplete([target] {
        if (auto* c = target.Get()) rb::Tweens::AnchorPos(c, {0, 0}, 1);
    });
}

void AsyncOperationProgressExample::LoadButton() { SplashSequence(); }

void AsyncOperationProgressExample::ShowExitPopup() {
    Click();
    Show(ExitPopup, true);
}

void AsyncOperationProgressExample::YesBtnPress() {
    Click();
    rb::Device::Quit();
}

void AsyncOperationProgressExample::NoBtnPress() {
    Click();
    Show(ExitPopup, false);
}

void AsyncOperationProgressExample::MenuControl(const std::string& Index) { rb::Device::OpenUrl(Index); }

void AsyncOperationProgressExample::Bind(rb::ComponentTypeBuilder<AsyncOperationProgressExample>& type) {
    using A = AsyncOperationProgressExample;
    type.Field("MainMEnu", &A::MainMEnu)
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
}
