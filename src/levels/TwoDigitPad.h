#pragma once
// The two-digit answer pad of the typed-answer levels: digit buttons
// (ButtonPressed), a check button (CheckAns) and a text field with its submit
// button (CheckAnswer, handed the field). Each level gives its first and
// second answer digit and its sounds.
//
// Pad states: empty (val1 -1) -> one digit (val1, val1Available) -> two
// digits, the right pair (val1Available stays true) or a wrong one
// (val1Available false); a third digit is ignored. A check wins (final) or
// empties the pad with checkValue set, so the entry is wiped 0.25 s later.
#include <string>

#include "levels/TypedAnswer.h"
#include "platform/scene/Routine.h"
#include "platform/ui/UiInputField.h"

class TwoDigitPad : public TypedAnswer {
public:
    void ButtonPressed(int val);
    void CheckAns();
    void CheckAnswer(rb::UiInputField* _inputField);

    // Binds the typed-answer fields and the three pad operations; a pad
    // level's Bind starts with it.
    template <class T>
    static rb::ComponentTypeBuilder<T>& BindPadOperations(rb::ComponentTypeBuilder<T>& type) {
        return BindTypedAnswerFields(type)
            .Method("ButtonPressed", &T::ButtonPressed)
            .Method("CheckAns", &T::CheckAns)
            .Method("CheckAnswer", &T::CheckAnswer);
    }

protected:
    struct Rules {
        int first = 0;
        int second = 0;
        std::string SoundManager::*pressClip = nullptr;  // on every pad press; null: none
        bool clickOnWin = true;    // SelectionClick with a right answer
        bool failSound = true;     // OnFail with a wrong one
        bool appends = false;      // a wrong digit goes after the shown text
    };
    explicit TwoDigitPad(Rules rules) : rules_(rules) {}

    std::string Answer() const { return std::to_string(rules_.first) + std::to_string(rules_.second); }
    // The digits entered: val1 then val2, a digit not entered giving nothing.
    std::string Entered() const;
    void ResetPad();  // empty, with the wipe pending

    virtual void RightPair() {}     // the right second digit went in
    virtual void BeforeCheck() {}   // a pad check, before it is judged
    virtual void WrongCheck() {}    // a wrong pad check, before the pad is reset
    virtual void Won() {}           // after the report

private:
    void Win();
    void Wrong();

    const Rules rules_;
};

// The pad levels whose won equation fills in: `EqiattionPanel` shows on the
// win and `AnswerPanel` hides; AnsEq1 and AnsEq2 take the answer at its
// second digit.
class EquationPad : public TwoDigitPad {
public:
    rb::Ref<rb::GameObject> EqiattionPanel;
    rb::Ref<rb::GameObject> AnswerPanel;
    rb::Ref<rb::UiText> AnsEq1;
    rb::Ref<rb::UiText> AnsEq2;

    // The pad, then the four fields above.
    template <class T>
    static rb::ComponentTypeBuilder<T>& BindEquationFields(rb::ComponentTypeBuilder<T>& type) {
        return BindPadOperations(type)
            .Field("EqiattionPanel", &T::EqiattionPanel)
            .Field("AnswerPanel", &T::AnswerPanel)
            .Field("AnsEq1", &T::AnsEq1)
            .Field("AnsEq2", &T::AnsEq2);
    }

protected:
    using TwoDigitPad::TwoDigitPad;
    static void SetText(const rb::Ref<rb::UiText>& text, const std::string& value);
    void RightPair() override;
    void Won() override;
};
