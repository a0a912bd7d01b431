#pragma once
// The full-screen panels of a stage scene: start, in-game, win and lose (one
// of them shown at a time), the hint screen on top of them, the quit
// confirmation and the level screen, with the coin bar and the level label.
// UIManager::Instance() finds the scene's one (or makes it); a second one in
// a scene is kept, and Instance is filled on first request only.
//
// On creation the label and every screen but QuitSCreen and LevelScreen are
// hidden. The win and lose sequences wait in game time (a time scale of 0
// holds them); the caller starts the routine it is given.
#include "core/AbstractSingleton.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/UiText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

class UIManager : public AbstractSingleton<UIManager> {
    RB_COMPONENT(UIManager)
public:
    // --- from the scene ---
    rb::Ref<rb::GameObject> startScreen;
    rb::Ref<rb::GameObject> inGameScreen;
    rb::Ref<rb::GameObject> winScreen;
    rb::Ref<rb::GameObject> loseScreen;
    rb::Ref<rb::GameObject> HintScreen;
    rb::Ref<rb::GameObject> QuitSCreen;
    rb::Ref<rb::GameObject> LevelScreen;
    rb::Ref<rb::UiText> CoinBar;
    rb::Ref<rb::UiText> levelText;
    rb::Ref<rb::ParticleSystem> ConfitiPartical;

    void OnCreate() override;
    // The back key: the start screen, and from there the quit confirmation
    // (not while the win or lose screen or the quit confirmation is up, nor
    // from the start of the win's celebration on: a won level is never given
    // up; Give up then only closes the quit confirmation).
    void OnUpdate() override;

    // --- operations (buttons) ---
    void UpdateCoins();
    void ShowStartScreenPanel();  // a second call opens QuitSCreen
    void ShowInGameScreen();
    void ShowHintScreen();
    rb::Routine ShowGameWinScreenPanel();
    rb::Routine ShowGameOverScreenPanel();
    void OpenPolicy();
    void SkipLevel() {}
    void ShowVideoForHint() {}

    // Buttons of the stage scene: start the lose sequence (giving up) and
    // close the quit confirmation.
    void GiveUp();
    void HideQuitScreen();

    static void Bind(rb::ComponentTypeBuilder<UIManager>& type);

    bool Won() const { return won_; }  // the win sequence has started

private:
    bool won_ = false;
};
