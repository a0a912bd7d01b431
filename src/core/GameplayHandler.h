#pragma once
// The flow controller of the gameplay scene: picks the current level, takes
// the level scripts' reports (right, wrong, sub-task, tick), plays the
// celebration, opens the level-complete panel and moves on.
//
// In a stage scene (one level per scene, StageLevel >= 0) Levels holds that
// one level; the level keeps its number in the game (its label, its events,
// its "Levelsss" key), the screens of `Screens` show the win, and the next
// level is the next scene of the build list.
#include <string>
#include <vector>

#include "core/RunState.h"
#include "core/UIManager.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/UiText.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/UiButton.h"

namespace rb {
class SceneTemplate;
}

class GameplayHandler : public rb::Component {
    RB_COMPONENT(GameplayHandler)
public:
    static inline rb::Ref<GameplayHandler> instance;
    static inline bool& skip = RunState::Current().skip;
    static inline bool& retriedLevel = RunState::Current().gameplayRetried;

    // --- from the scene ---
    std::vector<rb::Ref<rb::GameObject>> HintTextBoxes;
    std::vector<rb::Ref<rb::GameObject>> GamePlayTextBoxes;
    std::vector<rb::Ref<rb::GameObject>> LevelCompleteTextBoxes;
    std::vector<rb::Ref<rb::GameObject>> Levels;
    rb::Ref<rb::UiText> CoinBox;
    rb::Ref<rb::GameObject> WrongSelection;
    rb::Ref<rb::GameObject> RightSelection;
    rb::Ref<rb::GameObject> LevelCompletePartical;
    rb::Ref<rb::ParticleSystem> Wawo;
    rb::Ref<rb::GameObject> HintPanel;
    rb::Ref<rb::GameObject> LevelComplete;
    rb::Ref<rb::UiText> LevelTextBox;
    rb::Ref<rb::ParticleSystem> ClickPartical;
    std::vector<rb::Sprite> Level6Egs;
    rb::Ref<rb::GameObject> Claps;
    rb::Sprite Level8Sprite;
    rb::Ref<rb::GameObject> LoadingAD;
    rb::Ref<rb::GameObject> LoadingLevel;
    rb::Ref<rb::GameObject> TickImag;
    rb::Ref<rb::GameObject> WrongSelectionImag;
    rb::Ref<rb::ParticleSystem> TaskCompletePartical;
    bool TestingCheck = false;
    rb::Ref<rb::GameObject> ClickBlocker;
    rb::Ref<rb::ParticleSystem> BaloonPartical;
    std::vector<rb::Ref<rb::UiButton>> Falsebtns;
    // Screens that, while shown, cover the level (besides the hint panel).
    std::vector<rb::Ref<rb::GameObject>> Covers;
    int StageLevel = -1;             // a stage scene: the index (from 0) of its level in the game
    int StageCount = 0;              // a stage scene: how many stage scenes follow the menu
    rb::Ref<UIManager> Screens;      // a stage scene: its screens
    // Shown over the last level after Next has been taken on it: every level
    // is done, with the way back to the level selection (optional).
    rb::Ref<rb::GameObject> EndCard;

    // --- kept by the controller ---
    int largestValue = -1;
    int levelNumberToThrowEvent = 0;
    int Pre = 0;
    std::vector<rb::Ref<rb::BoxCollider2D>> objColliders;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // The back key, outside a stage scene: Home, as the Home button goes
    // (a stage scene's screens take the back key themselves).
    void OnUpdate() override;

    // Reports of the level scripts.
    void CallingRightSelection();
    void CallingWrongSelection();
    void CallingSubTaskComplete();
    void TickAnswer();
    // A level script took the winning move and reports it after a celebration
    // of its own: from now on wrong moves show and sound nothing, as after
    // CallingRightSelection.
    void AnswerTaken() { decided_ = true; }
    // The current level's answer is taken or the level is solved.
    static bool LevelDecided();
    void OFF();
    void UpdateCoins();

    // Buttons.
    void NextLevel();
    void SkipLevel() { NextLevel(); }
    void Retry();
    void SetBoolRetry() { retriedLevel = true; }
    void BAckLevelPanel();
    void CrosssBtn();
    void HomeBtn();
    void ShowRewardedVideo();
    void ShowRewardedVideoLevelSkip();

    static void Bind(rb::ComponentTypeBuilder<GameplayHandler>& type);

    // The level shown in this scene: its index in Levels, for the level scripts and tests.
    int CurrentLevel() const { return shown_; }
    // The riddle text of the level shown (null when the scene has none).
    rb::GameObject* ShownRiddle() const {
        return size_t(shown_) < GamePlayTextBoxes.size() ? GamePlayTextBoxes[size_t(shown_)].Get() : nullptr;
    }
    bool LevelSolved() const { return solved_; }
    // Makes level `level`'s text boxes (riddle, win, hint) ahead, left hidden,
    // so that their texts are shaped before they are shown.
    void MakeTextsAhead(int level);
    // The level a start shows among `count`: a stage's own, the one picked in
    // the menu, else the furthest unlocked (`furthest`, -1 when none is);
    // always one of them.
    static int LevelToShow(int count, bool stage, int* furthest = nullptr);
    // The sprites of the level a start of this compiled gameplay scene will
    // show (its levels held back under "Levels", in the order of the Levels
    // list): the loading screen has them made while its bar fills.
    static std::vector<std::string> SpritesOfLevelToShow(const rb::SceneTemplate& scene);
    // The hint panel, one of Covers, a full-screen overlay (an ad) or the test
    // reward screen covers the level: its clock-driven dangers wait.
    static bool LevelCovered();

private:
    void DealyForRightSelection();
    void DealyForRightSelection_WithOutCompletePanel();
    void DealyForWrongSelection();
    void DealyforRightAnswer();
    void DealyForAd();
    void DealyforRetry();
    int LevelCount() const { return int(Levels.size()); }

    bool Stage() const { return StageLevel >= 0; }
    void UnlockNextStage();
    void LoadNext();            // the scene that plays the next level (or this one again)

    int shown_ = 0;             // index in Levels of the level shown
    bool solved_ = false;       // the right selection of this level was taken
    bool decided_ = false;      // AnswerTaken: the right selection is on its way
    bool leaving_ = false;      // NextLevel already ran in this scene
    bool wentHome_ = false;     // the back key took the player Home
};
