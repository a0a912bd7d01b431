/*
 * Runs the marker and wipe timers of the typed-answer levels and gives them null-tolerant helpers
 * for sound, visibility, answer text and the win report.
 */
#include "levels/TypedAnswer.h"

#include "core/GameplayHandler.h"
#include "platform/render/TextShaping.h"
#include "platform/scene/Time.h"

void TypedAnswer::OnUpdate() {
    if (isWin) return;
    const float dt = rb::Time::Delta();
    if (timeActive > 0) {
        timeActive -= dt;
    } else if (Answer_Btn_1 && Answer_Btn_1->ActiveSelf()) {
        Answer_Btn_1->SetActive(false);
    } else if (Answer_Btn_2 && Answer_Btn_2->ActiveSelf()) {
        Answer_Btn_2->SetActive(false);
    }
    // After the wipe timer has run out, the text is cleared on every frame that gets past this
    // line, so checkValue must be false while the player is entering digits.
    if (WipeNeedsCheck() && !checkValue) return;
    if (timeActive2 > 0) timeActive2 -= dt;
    else if (AnsText() != "1") SetAns("");
}

void TypedAnswer::Play(std::string SoundManager::*clip) {
    // The caller names a SoundManager string member, and its value is read from the live instance
    // at play time; without an instance nothing plays.
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->*clip);
}

void TypedAnswer::Show(const rb::Ref<rb::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// The pad's text may show Hindu digits (FixGUITextCS): read it by its value.
std::string TypedAnswer::AnsText() const { return Ans ? rb::WesternDigits(Ans->text) : std::string(); }

void TypedAnswer::SetAns(const std::string& text) {
    if (auto* ans = Ans.Get()) ans->text = text;
}

void TypedAnswer::ReportRight() {
    if (auto* flow = GameplayHandler::instance.Get()) flow->CallingRightSelection();
}
