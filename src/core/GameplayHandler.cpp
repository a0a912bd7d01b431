#include "core/GameplayHandler.h"

#include <algorithm>

#include "core/AdRequests.h"
#include "core/AnalyticsEventThrower.h"
#include "core/Coins.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/ButtonSoundsClick.h"
#include "core/Loading.h"
#include "core/SoundManager.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"
#include "platform/store/Prefs.h"

namespace {
void Show(const rb::Ref<rb::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
// An index outside the list is ignored, so lists of different lengths can share one level index.
void ShowAt(const std::vector<rb::Ref<rb::GameObject>>& list, int index, bool active) {
    if (index >= 0 && index < int(list.size())) Show(list[size_t(index)], active);
}
SoundManager* Sound() { return SoundManager::instance.Get(); }
} // namespace

void GameplayHandler::MakeTextsAhead(int level) {
    for (const auto* list : {&HintTextBoxes, &GamePlayTextBoxes, &LevelCompleteTextBoxes}) {
        if (level < 0 || level >= int(list->size())) continue;
        rb::GameObject* box = (*list)[size_t(level)].Get();
        if (box && box->Folded() && !box->ActiveInHierarchy()) box->Unfold();
    }
}

int GameplayHandler::LevelToShow(int count, bool stage, int* furthest) {
    auto& prefs = rb::Prefs::Current();
    auto& gm = GameManager::Instance();
    int largest = -1;
    int c;
    if (stage) {
        c = 0;
    } else if (gm.LevelSelcted) {
        c = gm.LevelSelectionwww;
    } else {
        for (int n = 0; n < count; ++n)
            if (prefs.GetInt(keys::Levelsss(n)) == 1) largest = n;
        c = largest;
    }
    // The main menu unlocks level 0 on every start, but a store edited by hand
    // (or a start straight into this scene) may have nothing unlocked: show a
    // real level rather than index -1, and never one past the end.
    if (count > 0 && (c < 0 || c >= count)) {
        if (furthest) rb::Log::Debug("gameplay", "[start] level index " + std::to_string(c) + " out of range; clamped");
        c = std::clamp(c, 0, count - 1);
        if (largest < 0 && !gm.LevelSelcted && !stage) largest = c;
    }
    if (furthest) *furthest = largest;
    return c;
}

std::vector<std::string> GameplayHandler::SpritesOfLevelToShow(const rb::SceneTemplate& scene) {
    const std::vector<int> levels = scene.Children(scene.Find("Levels"));
    if (levels.empty()) return {};
    // A scene of one level (a stage) shows that one.
    const int c = LevelToShow(int(levels.size()), levels.size() == 1);
    return scene.Sprites(levels[size_t(c)]);
}

void GameplayHandler::OnCreate() {
    rb::Input::SetMultiTouchEnabled(true);
    instance = this;
}

void GameplayHandler::OnDestroy() {
    if (instance == this) instance.Reset();
    // A level left in the middle of its win (Home, a reload) takes no input
    // block of its own into the next level: only click blockers still up keep it.
    GameManager::Instance().Tapped = RunState::Current().clickBlockers > 0;
}

void GameplayHandler::OnStart() {
    if (TestingCheck) return;
    UpdateCoins();
    for (int j = 0; j < LevelCount(); ++j) {
        ShowAt(HintTextBoxes, j, false);
        ShowAt(GamePlayTextBoxes, j, false);
        ShowAt(LevelCompleteTextBoxes, j, false);
    }
    largestValue = -1;
    if (Levels.empty()) {
        rb::Log::Error("gameplay", "[start] the scene has no levels");
        return;
    }
    const int c = LevelToShow(LevelCount(), Stage(), &largestValue);
    ShowAt(Levels, c, true);
    ShowAt(HintTextBoxes, c, true);
    shown_ = c;
    // The next level's pictures are made while this one plays.
    if (c + 1 < LevelCount())
        if (rb::GameObject* next = Levels[size_t(c + 1)].Get()) rb::World::Current().PrepareAhead(*next);
    // And its texts (the riddle, the win's and the hint's) are made, still
    // hidden, a frame after this level's start: the renderer shapes hidden
    // texts after the frames' drawing, so showing them there costs nothing.
    if (c + 1 < LevelCount()) {
        rb::Ref<GameplayHandler> self = this;
        const int next = c + 1;
        StartRoutine(rb::Routine("TextsAhead").WaitFrame().Do([self, next] {
            if (GameplayHandler* h = self.Get()) h->MakeTextsAhead(next);
        }));
    }
    levelNumberToThrowEvent = Stage() ? StageLevel : c;
    // The top bar shows two digits at least: "01" ... "62".
    if (auto* label = LevelTextBox.Get()) {
        const int number = levelNumberToThrowEvent + 1;
        label->SetText((number < 10 ? "0" : "") + std::to_string(number));
    }
    ShowAt(GamePlayTextBoxes, c, true);
    ShowAt(LevelCompleteTextBoxes, c, true);
    if (auto* screens = Screens.Get()) {
        // A stage opens at its start screen; the same stage again (a retry, a
        // level that restarts itself) goes straight back into the level.
        int& last = RunState::Current().stageShown;
        if (last == StageLevel) screens->ShowInGameScreen();
        else screens->ShowStartScreenPanel();
        last = StageLevel;
    }
    if (bool& done = RunState::Current().allLevelsDone; done && !Stage()) {
        done = false;
        if (c == LevelCount() - 1) Show(EndCard, true);
    }
    AnalyticsEventThrower::ThrowEvent("LevelLaunched" + std::to_string(levelNumberToThrowEvent + 1));
}

// --- reports -------------------------------------------------------------------

void GameplayHandler::CallingRightSelection() {
    // A level is solved once: a second report (two contacts, a repeated tap)
    // would celebrate and log the completion twice.
    if (solved_) return;
    solved_ = true;
    if (Stage()) UnlockNextStage();
    OFF();
    Show(ClickBlocker, true);
    DealyForRightSelection();
}

// A stage's win unlocks the next level for both builds at once, whichever
// button the player leaves by: its "Levelsss" key and "LevelLock", the index
// of the highest unlocked level.
void GameplayHandler::UnlockNextStage() {
    auto& prefs = rb::Prefs::Current();
    const int next = StageLevel + 1;
    if (next >= StageCount) return;
    prefs.SetInt(keys::Levelsss(next), 1);
    if (prefs.GetInt(keys::LevelLock) < next) prefs.SetInt(keys::LevelLock, next);
}

void GameplayHandler::CallingWrongSelection() {
    // A decided level takes no more wrong moves: no cross over its celebration.
    if (solved_ || decided_) return;
    DealyForWrongSelection();
}

bool GameplayHandler::LevelDecided() {
    auto* flow = instance.Get();
    return flow && (flow->solved_ || flow->decided_);
}
void GameplayHandler::CallingSubTaskComplete() { DealyForRightSelection_WithOutCompletePanel(); }
void GameplayHandler::TickAnswer() { DealyforRightAnswer(); }

void GameplayHandler::OFF() {
    for (auto& button : Falsebtns)
        if (auto* b = button.Get()) b->interactable = false;
}

bool GameplayHandler::LevelCovered() {
    const auto& overlays = rb::ScreenOverlay::All();
    if (std::any_of(overlays.begin(), overlays.end(), [](rb::ScreenOverlay* o) { return o->CoversScreen(); }))
        return true;
    auto* flow = instance.Get();
    if (!flow) return false;
    const auto shown = [](const rb::Ref<rb::GameObject>& o) { return o && o->ActiveInHierarchy(); };
    return shown(flow->HintPanel) || std::any_of(flow->Covers.begin(), flow->Covers.end(), shown);
}

void GameplayHandler::UpdateCoins() {
    // Coins keeps each text once, so calling this again just rewrites the number.
    Coins::Show(CoinBox);
}

// Timed in real seconds: the win effects start at once, the completion object appears after 2 s,
// and 0.2 s later come the closing sound, the release of the blocker and the completion event.
void GameplayHandler::DealyForRightSelection() {
    StartRoutine(rb::Routine("DealyForRightSelection")
                     .Do([this] {
                         objColliders.clear();
                         // Records just the colliders that were enabled, so the list tells them
                         // apart from those already off. Other collider types are left as they
                         // are.
                         for (auto* box : rb::World::Current().FindObjectsOfType<rb::BoxCollider2D>())
                             if (box->Enabled()) objColliders.push_back(box);
                         for (auto& box : objColliders) box->SetEnabled(false);
                         if (auto* s = Sound()) s->PlayEffect(s->LevelCompletee);
                         Show(Claps, true);
                         Show(LevelCompletePartical, true);
                         Show(RightSelection, true);
                         Show(RightSelection, false);
                         // Runs as a separate routine on the UIManager; the waits below do not
                         // wait for it.
                         if (auto* screens = Screens.Get()) screens->StartRoutine(screens->ShowGameWinScreenPanel());
                     })
                     .WaitRealtime(2)
                     .Do([this] {
                         Show(Claps, false);
                         Show(LevelComplete, true);
                     })
                     .WaitRealtime(0.2)
                     .Do([this] {
                         if (auto* s = Sound()) s->PlayRandom(s->LevelComplete);
                         Show(ClickBlocker, false);
                         Show(LevelCompletePartical, false);
                         AnalyticsEventThrower::ThrowEvent("LevelCompleted" +
                                                           std::to_string(levelNumberToThrowEvent + 1));
                     }));
}

// Feedback for one step inside a level. It leaves solved_ and the blocker alone, so play goes on
// and further steps can be reported.
void GameplayHandler::DealyForRightSelection_WithOutCompletePanel() {
    StartRoutine(rb::Routine("DealyForRightSelection_WithOutCompletePanel")
                     .Do([this] {
                         if (auto* p = Wawo.Get()) p->Play();
                     })
                     .WaitRealtime(0.1)
                     .Do([this] {
                         Show(RightSelection, true);
                         Show(RightSelection, false);
                         if (auto* s = Sound()) s->PlayRandom(s->LevelComplete);
                     }));
}

void GameplayHandler::DealyForWrongSelection() {
    StartRoutine(rb::Routine("DealyForWrongSelection")
                     .Do([this] { Show(WrongSelection, true); })
                     .WaitRealtime(2)
                     .Do([this] { Show(WrongSelection, false); }));
}

void GameplayHandler::DealyforRightAnswer() {
    StartRoutine(rb::Routine("DealyforRightAnswer")
                     .Do([this] { Show(TickImag, true); })
                     .WaitRealtime(1)
                     .Do([this] { Show(TickImag, false); }));
}

// --- navigation ------------------------------------------------------------------

void GameplayHandler::NextLevel() {
    // One move on per scene: every further call would unlock one more level.
    if (leaving_) return;
    leaving_ = true;
    auto& prefs = rb::Prefs::Current();
    auto& gm = GameManager::Instance();
    if (Stage()) {
        // The stage's own progress is "LevelLock" (its next button's rule);
        // the level is unlocked for the other arrangement too.
        prefs.SetInt(keys::Levelsss(StageLevel + 1), 1);
        retriedLevel = false;
        if (StageLevel + 1 >= StageCount) {
            skip = false;
            ButtonSoundsClick::LevelTrue = true;
            rb::World::Current().LoadScene(0);
            return;
        }
    } else if (gm.LevelSelcted) {
        for (int n = 0; n < LevelCount(); ++n)
            if (prefs.GetInt(keys::Levelsss(n)) == 1) Pre = largestValue = n;
        Pre += 1;
        if (gm.LevelSelectionwww < Pre) gm.LevelSelectionwww += 1;
        if (Pre == gm.LevelSelectionwww) {
            gm.LevelSelcted = false;
            largestValue += 1;
            prefs.SetInt(keys::Levelsss(largestValue), 1);
        }
    } else {
        largestValue += 1;
        prefs.SetInt(keys::Levelsss(largestValue), 1);
    }
    if (!Stage()) prefs.SetInt(keys::LevelLock, largestValue);
    retriedLevel = false;
    if (!Stage()) RunState::Current().allLevelsDone = shown_ == LevelCount() - 1;
    for (auto& level : Levels) Show(level, false);

    // After the last level the flow reloads the gameplay scene as always; its
    // start shows the last level again under the end card, which says every
    // level is done and leads to the level selection.
    if (prefs.GetInt(keys::LevelLock) < 4 || !rb::Device::IsNetworkReachable() || skip) {
        skip = false;
        LoadNext();
        return;
    }
    DealyForAd();
}

void GameplayHandler::DealyForAd() {
    StartRoutine(rb::Routine("DealyForAd")
                     .Do([this] {
                         Show(LoadingAD, true);
                         Show(LoadingLevel, true);
                     })
                     .WaitRealtime(2)
                     .Do([this] {
                         Show(LoadingAD, false);
                         AdRequests::ShowInterstitial();
                     })
                     .WaitRealtime(1)
                     .Do([this] { LoadNext(); }));
}

// The default arrangement plays every level in scene 1; a stage's next
// level is the next scene. A retry (leaving_ unset) reloads this one.
void GameplayHandler::LoadNext() {
    const int here = rb::World::Current().ActiveSceneIndex();
    // The last stage does not come here from NextLevel, which sends it to scene 0 itself.
    rb::World::Current().LoadScene(!Stage() ? 1 : leaving_ ? here + 1 : here);
}

void GameplayHandler::Retry() { DealyforRetry(); }

void GameplayHandler::DealyforRetry() {
    auto& prefs = rb::Prefs::Current();
    if (!rb::Device::IsNetworkReachable() || prefs.GetInt(keys::LevelLock) < 4) {
        StartRoutine(rb::Routine("DealyforRetry").WaitRealtime(0.1).Do([this] { LoadNext(); }));
        return;
    }
    StartRoutine(rb::Routine("DealyforRetry")
                     .Do([this] {
                         if (auto* s = Sound()) s->PlayEffect(s->buttonClick);
                         Show(LoadingLevel, true);
                         Show(LoadingAD, true);
                     })
                     .WaitRealtime(2)
                     .Do([this] {
                         Show(LoadingAD, false);
                         AdRequests::ShowInterstitial();
                     })
                     .WaitRealtime(1)
                     .Do([this] { LoadNext(); }));
}

void GameplayHandler::BAckLevelPanel() {
    retriedLevel = false;
    rb::Prefs::Current().SetInt(keys::LP, 1);
    Loading::LoadingScene(0);
}

void GameplayHandler::CrosssBtn() { Loading::LoadingScene(0); }

void GameplayHandler::OnUpdate() {
    if (Stage() || wentHome_ || !rb::Input::BackReleased()) return;
    wentHome_ = true;
    HomeBtn();
}

void GameplayHandler::HomeBtn() {
    if (auto* s = Sound()) s->PlayEffect(s->buttonClick);
    Loading::LoadingScene(0);
}

void GameplayHandler::ShowRewardedVideo() {
    AdRequests::ShowRewarded(RewardCode::Coins);
}

void GameplayHandler::ShowRewardedVideoLevelSkip() {
    AdRequests::ShowRewarded(RewardCode::LevelSkip);
}

void GameplayHandler::Bind(rb::ComponentTypeBuilder<GameplayHandler>& type) {
    using G = GameplayHandler;
    type.Field("HintTextBoxes", &G::HintTextBoxes)
        .Field("GamePlayTextBoxes", &G::GamePlayTextBoxes)
        .Field("LevelCompleteTextBoxes", &G::LevelCompleteTextBoxes)
        .Field("Levels", &G::Levels)
        .Field("CoinBox", &G::CoinBox)
        .Field("WrongSelection", &G::WrongSelection)
        .Field("RightSelection", &G::RightSelection)
        .Field("LevelCompletePartical", &G::LevelCompletePartical)
        .Field("Wawo", &G::Wawo)
        .Field("HintPanel", &G::HintPanel)
        .Field("LevelComplete", &G::LevelComplete)
        .Field("LevelTextBox", &G::LevelTextBox)
        .Field("ClickPartical", &G::ClickPartical)
        .Field("Level6Egs", &G::Level6Egs)
        .Field("Claps", &G::Claps)
        .Field("Level8Sprite", &G::Level8Sprite)
        .Field("LoadingAD", &G::LoadingAD)
        .Field("LoadingLevel", &G::LoadingLevel)
        .Field("TickImag", &G::TickImag)
        .Field("WrongSelectionImag", &G::WrongSelectionImag)
        .Field("TaskCompletePartical", &G::TaskCompletePartical)
        .Field("TestingCheck", &G::TestingCheck)
        .Field("ClickBlocker", &G::ClickBlocker)
        .Field("BaloonPartical", &G::BaloonPartical)
        .Field("Falsebtns", &G::Falsebtns)
        .Field("Covers", &G::Covers)
        .Field("StageLevel", &G::StageLevel)
        .Field("StageCount", &G::StageCount)
        .Field("Screens", &G::Screens)
        .Field("EndCard", &G::EndCard)
        .Method("CallingRightSelection", &G::CallingRightSelection)
        .Method("CallingWrongSelection", &G::CallingWrongSelection)
        .Method("CallingSubTaskComplete", &G::CallingSubTaskComplete)
        .Method("TickAnswer", &G::TickAnswer)
        .Method("OFF", &G::OFF)
        .Method("UpdateCoins", &G::UpdateCoins)
        .Method("NextLevel", &G::NextLevel)
        .Method("SkipLevel", &G::SkipLevel)
        .Method("Retry", &G::Retry)
        .Method("SetBoolRetry", &G::SetBoolRetry)
        .Method("BAckLevelPanel", &G::BAckLevelPanel)
        .Method("CrosssBtn", &G::CrosssBtn)
        .Method("HomeBtn", &G::HomeBtn)
        .Method("ShowRewardedVideo", &G::ShowRewardedVideo)
        .Method("ShowRewardedVideoLevelSkip", &G::ShowRewardedVideoLevelSkip);
}
