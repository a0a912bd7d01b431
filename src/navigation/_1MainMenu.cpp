/*
 * Runs the main menu: OnStart prepares the stored state, splash, coin display and quit popup, and
 * the remaining methods answer buttons, the back key and the return from a link. GameManager's
 * ForUI is the shared guard. The back key, the policy link and play set it, and while it is set
 * the back key, the rate-us link and the policy link do nothing. It is released by the no button,
 * by the return from the policy link, or by the next start of the menu.
 */
#include "navigation/_1MainMenu.h"

#include "core/Amounts.h"
#include "core/AdRequests.h"
#include "core/AnalyticsEventThrower.h"
#include "core/Coins.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/LinkSettings.h"
#include "core/Loading.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/store/Prefs.h"

namespace {
// A reference that resolves to nothing is skipped, so callers need not check for panels the scene
// leaves out.
void Show(const rb::Ref<rb::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
// The object that carries the menu music for the rate-us pause; the name
// ends with a space. A scene whose music is the persistent "BgSound" object
// (the one the sound settings drive) pauses that one instead.
constexpr const char* kMenuMusicObject = "Car Passing Out Final ";
constexpr const char* kPersistentMusicObject = "BgSound";
} // namespace

void _1MainMenu::OnStart() {
    auto& prefs = rb::Prefs::Current();
    auto& gm = GameManager::Instance();
    // The first start of a store, by either build, grants once: a store the
    // splash menu has started already keeps its coins.
    if (prefs.GetInt(keys::First_Time_Reward) == 0) {
        prefs.SetInt(keys::First_Time_Reward, 1);
        // Two flags decide the gift. With both at 0, both become 1 and the coins are granted; with
        // FirstTimeLaunched already 1, just First_Time_Reward is set and the balance stays as it
        // is.
        if (prefs.GetInt(keys::FirstTimeLaunched) == 0) {
            prefs.SetInt(keys::FirstTimeLaunched, 1);
            Coins::Set(amounts::FirstStartGift);
        }
    }
    prefs.SetInt(keys::Levelsss(0), 1);
    StartRoutine(rb::Routine("Splash")
                     .Do([this] { Show(Splashh, true); })
                     .WaitRealtime(3)
                     .Do([this] { Show(Splashh, false); }));
    // "LevelLock" is the highest unlocked level's index: a fresh store's 0 is
    // level 1 (raising it to 1 would open level 2 in the stages grid unsolved).
    UpdateCoins();
    // Puts game time back to normal speed, in case an earlier scene left another scale behind.
    rb::Time::SetScale(1);
    // The scene's own value wins over the link settings. RateUsNow builds the store link from this
    // result.
    StorePackageLoc = StorePackage.empty() ? LinkSettings::Get().storePackage : StorePackage;
    // Clears a guard left over from before, such as the one PlayBtnPress sets when leaving the
    // menu. Left set, it would keep the back key from opening the quit popup.
    gm.ForUI = false;
    rb::Device::SetKeepScreenAwake(true);
    rb::Input::SetMultiTouchEnabled(false);
    if (auto* yes = YesBtn.Get()) yes->AddListener("_1MainMenu.YesBtnPress", [this] { YesBtnPress(); });
    if (auto* no = NoBtn.Get()) {
        no->AddListener("_1MainMenu.NoBtnPress", [this] { NoBtnPress(); });
        // The button grows to 1.1 and shrinks back, half a second each way, without end.
        rb::Tweens::Scale(&no->Owner(), glm::vec3(1.1f), 0.5f)
            .SetEase(rb::Ease::Linear)
            .SetLoops(-1, rb::LoopType::Yoyo);
    }
    if (prefs.GetInt(keys::LP) == 1) {
        Show(LevelSelection, true);
        // The request is used up here, so the next start of the menu does not open the level
        // selection again.
        prefs.SetInt(keys::LP, 0);
    }
    // Later menu starts in the same process leave here. Setup that every start needs must
    // therefore go above this check, and what follows runs once per process.
    if (GAinitialized) {
        Show(SplashPanel, false);
        return;
    }
    GAinitialized = true;
    Show(SplashPanel, true);
    rb::Analytics::InitializeDesign();
    StartRoutine(rb::Routine("GameLaunched").Wait(1).Do([] { AnalyticsEventThrower::ThrowEvent("GameLaunched"); }));
}

void _1MainMenu::OnUpdate() {
    auto& gm = GameManager::Instance();
    // While ForUI is set the back key is ignored, so a second press neither reopens the quit popup
    // nor closes it.
    if (!rb::Input::BackReleased() || gm.ForUI) return;
    gm.ForUI = true;
    ButtonClick();
    Show(ExitPopup, true);
}

void _1MainMenu::OnApplicationPause(bool paused) {
    // Back from the browser that the policy link opened: the menu answers
    // the back key and the links again.
    if (paused || !policyOpened_) return;
    policyOpened_ = false;
    GameManager::Instance().ForUI = false;
}

// Silent when no SoundManager instance exists, so the buttons work without one.
void _1MainMenu::ButtonClick() {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->buttonClick);
}

void _1MainMenu::UpdateCoins() {
    Coins::Show(CoinText);
}

void _1MainMenu::PlayBtnPress() {
    // Set before loading starts, so that the back key does not open the quit popup during the
    // scene change.
    GameManager::Instance().ForUI = true;
    Loading::LoadingScene(1);
}

void _1MainMenu::ShowRewardedVideo() {
    // Just asks for the ad, naming the reward by its code; neither the balance nor the coin text
    // changes here.
    AdRequests::ShowRewarded(RewardCode::Coins);
}

void _1MainMenu::OpenLink(const std::string& link) { rb::Device::OpenUrl(link); }

void _1MainMenu::YesBtnPress() {
    ButtonClick();
    rb::Device::Quit();
}

void _1MainMenu::NoBtnPress() {
    ButtonClick();
    Show(ExitPopup, false);
    // Pairs with OnUpdate, which set the guard when it opened the popup. Hiding the popup without
    // this would leave the back key dead.
    GameManager::Instance().ForUI = false;
}

void _1MainMenu::RateUsNow() {
    ButtonClick();
    if (GameManager::Instance().ForUI) return;
    rb::GameObject* music = rb::World::Current().Find(kMenuMusicObject);
    // The fallback is searched only when the menu's own music object is absent, so at most one
    // source is paused.
    if (!music) music = rb::World::Current().Find(kPersistentMusicObject);
    if (music)
        if (auto* source = music->GetComponent<rb::AudioSource>()) source->Pause();
    ButtonClick();
    OpenLink(LinkSettings::StorePage(StorePackageLoc));
}

void _1MainMenu::PolicyBtnPress() {
    auto& gm = GameManager::Instance();
    if (gm.ForUI) return;
    gm.ForUI = true;
    // Set before the link opens, so it is already in place when the app is paused and resumed. On
    // return OnApplicationPause clears both this and ForUI.
    policyOpened_ = true;
    ButtonClick();
    OpenLink(LinkSettings::Get().policyLink);
}

void _1MainMenu::VisitWebsite() {
    ButtonClick();
    OpenLink(LinkSettings::Get().privacyPolicy);
}

void _1MainMenu::Bind(rb::ComponentTypeBuilder<_1MainMenu>& type) {
    using M = _1MainMenu;
    // StorePackage is registered as scene data, but StorePackageLoc is not, since OnStart works it
    // out on each start.
    type.Field("LevelSelection", &M::LevelSelection)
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
}
