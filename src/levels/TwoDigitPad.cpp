/*
 * Collects two digits and judges them against the level's rules, or judges a text field as a
 * whole. Both checks end in Win or Wrong, which set the markers and timers that
 * TypedAnswer::OnUpdate counts down. The hooks let a level add its own steps around the check, and
 * EquationPad uses two of them to fill in and reveal its equation.
 */
#include "levels/TwoDigitPad.h"

#include "platform/render/TextShaping.h"
#include "platform/services/Localization.h"

namespace {
const char* const kPrompt = "Enter answer...";
}

void TwoDigitPad::ButtonPressed(int val) {
    if (rules_.pressClip) Play(rules_.pressClip);
    if (isWin) return;
    const std::string digit = std::to_string(val);
    if (val1Available && val2 == -1) {
        // For the answer 12, pressing 1 then 2 comes here and shows "12"; pressing 3 then 4 takes
        // the other branch and shows "34".
        if (val == rules_.second && val1 == rules_.first) {
            SetAns(Answer());
            val2 = val;
            RightPair();
        } else {
            SetAns(rules_.appends ? AnsText() + digit : std::to_string(val1) + digit);
            val1Available = false;
            val2 = val;
        }
    } else if (val1 == -1) {
        // Cancels the wipe left pending by the last wrong check, which could otherwise erase the
        // digit entered now.
        checkValue = false;
        Show(Answer_Btn_1, false);
        Show(Answer_Btn_2, false);
        // When the rules append, a wrong first digit goes after whatever text is still shown;
        // otherwise it replaces that text.
        SetAns(rules_.appends && val != rules_.first ? AnsText() + digit : digit);
        val1Available = true;
        val1 = val;
    }
}

void TwoDigitPad::CheckAns() {
    if (isWin) return;  // the level is over: no wrong mark after it
    BeforeCheck();
    // Judges the stored digits, not the shown text, so text left over from an earlier entry cannot
    // affect the result.
    if (val1 == rules_.first && val2 == rules_.second) {
        Win();
        return;
    }
    WrongCheck();
    Wrong();
}

void TwoDigitPad::CheckAnswer(rb::UiInputField* _inputField) {
    if (isWin || !_inputField) return;
    if (rb::WesternDigits(_inputField->Text()) == Answer()) {  // ١٢ is 12
        Win();
        return;
    }
    // The prompt replaces the wrong text, so submitting again without typing is judged wrong too.
    _inputField->SetText(rb::Localization::Translate("answer.prompt", kPrompt));
    Wrong();
}

std::string TwoDigitPad::Entered() const {
    return (val1 >= 0 ? std::to_string(val1) : "") + (val2 >= 0 ? std::to_string(val2) : "");
}

void TwoDigitPad::ResetPad() {
    val1Available = false;
    checkValue = true;
    val1 = -1;
    val2 = -1;
}

void TwoDigitPad::Win() {
    Show(Answer_Btn_2, true);
    // Also stops the timers in TypedAnswer::OnUpdate, so the right marker just shown is not hidden
    // again.
    isWin = true;
    timeActive = 1;
    if (rules_.clickOnWin) Play(&SoundManager::SelectionClick);
    ReportRight();
    Won();
}

void TwoDigitPad::Wrong() {
    ResetPad();
    if (rules_.failSound) Play(&SoundManager::OnFail);
    Show(Answer_Btn_1, true);
    timeActive = 1;
    // Starts the short delay during which the wrong entry stays readable before it is wiped.
    timeActive2 = 0.25f;
}

// --- EquationPad ------------------------------------------------------------------------

void EquationPad::SetText(const rb::Ref<rb::UiText>& text, const std::string& value) {
    if (auto* t = text.Get()) t->text = value;
}

void EquationPad::RightPair() {
    SetText(AnsEq1, Answer());
    SetText(AnsEq2, Answer());
}

void EquationPad::Won() {
    Show(EqiattionPanel, true);
    Show(AnswerPanel, false);
}
