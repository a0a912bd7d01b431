/*
 * Splits an answer into showing and reporting, which derived levels combine as they need.
 * ShowRight and ShowWrong raise a marker and set timeActive; OnUpdate counts it down and takes the
 * marker away on a later frame. Once isWin is set, OnUpdate returns at once, so a marker that is
 * up then stays up.
 */
#include "levels/AnswerButtonLevel.h"

#include "core/GameplayHandler.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

void SetShown(const rb::Ref<rb::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

namespace {
bool Shown(const rb::Ref<rb::GameObject>& object) {
    auto* o = object.Get();
    return o && o->ActiveSelf();
}
} // namespace

void AnswerButtonLevel::OnUpdate() {
    if (isWin) return;
    if (timeActive > 0) {
        // The frame that brings the timer to 0 or below still returns here, so the marker goes on
        // the next frame.
        timeActive -= rb::Time::Delta();
        return;
    }
    if (Shown(Answer_Btn_1)) {
        SetShown(Answer_Btn_1, false);
        OnWrongHidden();
        if (RestartsAfterWrong()) {
            auto& world = rb::World::Current();
            world.LoadScene(world.ActiveSceneIndex());
        }
    } else if (Shown(Answer_Btn_2)) {
        // Reached only with the wrong marker down: if both are up, the wrong one goes in this
        // frame and the right one in a later one.
        SetShown(Answer_Btn_2, false);
    }
}

void AnswerButtonLevel::ShowRight() {
    // A wrong marker still up from an earlier answer would stay for good: the
    // timer stops at the win.
    SetShown(Answer_Btn_1, false);
    SetShown(Answer_Btn_2, true);
    timeActive = 1;
}

void AnswerButtonLevel::ShowWrong() {
    SetShown(Answer_Btn_1, true);
    timeActive = 1;
}

void AnswerButtonLevel::HideMarkers() {
    SetShown(Answer_Btn_1, false);
    SetShown(Answer_Btn_2, false);
}

void AnswerButtonLevel::ReportRight() {
    if (auto* flow = GameplayHandler::instance.Get()) flow->CallingRightSelection();
}

void AnswerButtonLevel::ReportWrong() {
    if (auto* flow = GameplayHandler::instance.Get()) flow->CallingWrongSelection();
}

// The argument names a string member, not a string, so the clip is looked up in the live
// SoundManager at the time of the call; without one, nothing plays.
void AnswerButtonLevel::Play(std::string SoundManager::*clip) {
    if (auto* s = SoundManager::instance.Get()) s->PlayEffect(s->*clip);
}
