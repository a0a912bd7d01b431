/*
 * Switches the panels of a stage by turning their objects on and off, so what is showing is read
 * back from the objects' own active flags. Buttons and the back key act at once, whereas the win
 * and lose methods only build routines that switch panels after a wait. `won_` bridges the win's
 * wait: it is set as that routine begins and from then on holds off the back key and giving up.
 */
#include "core/UIManager.h"

#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "core/LinkSettings.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/services/Device.h"
#include "platform/store/Prefs.h"

namespace {
void Show(const rb::Ref<rb::GameObject>& object, bool active) {
    // A panel that isn't set is skipped, so a scene may leave some out.
    if (auto* o = object.Get()) o->SetActive(active);
}
void ShowLabel(const rb::Ref<rb::UiText>& text, bool active) {
    if (auto* t = text.Get()) t->Owner().SetActive(active);
}
bool Shown(const rb::Ref<rb::GameObject>& object) {
    auto* o = object.Get();
    // Reads the object's own flag, and a missing panel counts as hidden.
    return o && o->ActiveSelf();
}
} // namespace

void UIManager::OnCreate() {
    // Not the base's step: a second manager stays, and Instance is found on
    // first request.
    UpdateCoins();
    ShowLabel(levelText, false);
    for (auto* screen : {&loseScreen, &winScreen, &startScreen, &inGameScreen, &HintScreen}) Show(*screen, false);
}

void UIManager::OnUpdate() {
    if (!rb::Input::BackReleased()) return;
    // `won_` is needed beside the panel checks because winScreen appears only 2 seconds after the
    // win begins.
    if (won_ || Shown(winScreen) || Shown(loseScreen) || Shown(QuitSCreen)) return;
    ShowStartScreenPanel();
}

void UIManager::UpdateCoins() { Coins::Show(CoinBar); }

void UIManager::ShowStartScreenPanel() {
    // With the start screen already up, this only opens the quit confirmation over it and leaves
    // the other panels as they are.
    if (Shown(startScreen)) {
        Show(QuitSCreen, true);
        return;
    }
    Show(LevelScreen, false);
    ShowLabel(levelText, true);
    for (auto* screen : {&inGameScreen, &loseScreen, &winScreen, &HintScreen}) Show(*screen, false);
    Show(startScreen, true);
}

void UIManager::ShowInGameScreen() {
    ShowLabel(levelText, true);
    for (auto* screen : {&loseScreen, &winScreen, &startScreen, &HintScreen}) Show(*screen, false);
    Show(inGameScreen, true);
}

void UIManager::ShowHintScreen() { Show(HintScreen, true); }

rb::Routine UIManager::ShowGameWinScreenPanel() {
    rb::Routine win("ShowGameWinScreenPanel");
    win.Do([this] {
           // Set inside the routine, not when it is built: calling this method without starting
           // the result changes nothing.
           won_ = true;
           if (auto* p = ConfitiPartical.Get()) p->Play();
       })
        .Wait(2)
        .Do([this] {
            ShowLabel(levelText, false);
            // QuitSCreen is in this list because it may have been opened before the win began and
            // would otherwise stay up beside the win screen.
            for (auto* screen : {&inGameScreen, &loseScreen, &startScreen, &HintScreen, &QuitSCreen})
                Show(*screen, false);
            Show(winScreen, true);
        });
    return win;
}

rb::Routine UIManager::ShowGameOverScreenPanel() {
    rb::Routine lose("ShowGameOverScreenPanel");
    lose.Wait(1).Do([this] {
        ShowLabel(levelText, false);
        // QuitSCreen is left out here; GiveUp closes it before it starts this routine.
        for (auto* screen : {&winScreen, &inGameScreen, &startScreen, &HintScreen}) Show(*screen, false);
        Show(loseScreen, true);
        // The stage is read from the preferences when the panel appears, not when the routine is
        // built; a stored 7 logs "LevelNum7Failed".
        rb::Log::Error("ui", "LevelNum" + std::to_string(rb::Prefs::Current().GetInt(keys::Stage)) + "Failed");
    });
    return lose;
}

void UIManager::OpenPolicy() { rb::Device::OpenUrl(LinkSettings::Get().privacyPolicy); }

void UIManager::GiveUp() {
    // Closing comes before the `won_` check so that the button still dismisses the confirmation
    // after a win.
    Show(QuitSCreen, false);
    if (won_) return;
    StartRoutine(ShowGameOverScreenPanel());
}

void UIManager::HideQuitScreen() { Show(QuitSCreen, false); }

void UIManager::Bind(rb::ComponentTypeBuilder<UIManager>& type) {
    using U = UIManager;
    type.Field("startScreen", &U::startScreen)
        .Field("inGameScreen", &U::inGameScreen)
        .Field("winScreen", &U::winScreen)
        .Field("loseScreen", &U::loseScreen)
        .Field("HintScreen", &U::HintScreen)
        .Field("QuitSCreen", &U::QuitSCreen)
        .Field("LevelScreen", &U::LevelScreen)
        .Field("CoinBar", &U::CoinBar)
        .Field("levelText", &U::levelText)
        .Field("ConfitiPartical", &U::ConfitiPartical)
        .Method("UpdateCoins", &U::UpdateCoins)
        .Method("ShowStartScreenPanel", &U::ShowStartScreenPanel)
        .Method("ShowInGameScreen", &U::ShowInGameScreen)
        .Method("ShowHintScreen", &U::ShowHintScreen)
        .Method("OpenPolicy", &U::OpenPolicy)
        .Method("SkipLevel", &U::SkipLevel)
        .Method("ShowVideoForHint", &U::ShowVideoForHint)
        .Method("GiveUp", &U::GiveUp)
        .Method("HideQuitScreen", &U::HideQuitScreen);
}
