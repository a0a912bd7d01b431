/*
 * Takes the answer 17 in three ways: digit buttons that build up the answer text, a typed input
 * field, and three text slots with backspace and enter. All of them stop at isWin, so a win by one
 * closes the others.
 */
#include "levels/Level5.h"

#include "platform/services/Localization.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
// An empty ref reads as empty text, so a missing Text3 does not prevent a win.
std::string TextOf(const rb::Ref<rb::UiText>& t) { return t ? t->text : std::string(); }
}

void Level5::ButtonPressed(int val) {
    Play(&SoundManager::DownPress);
    if (isWin) return;
    const std::string digit = std::to_string(val);
    // Set while a lone 1 is shown. 1 then 7 wins; 1 then 3 shows "13" and clears the flag, so the
    // next digit starts afresh.
    if (val1Available) {
        if (val == 7) {
            Play(&SoundManager::SelectionClick);
            SetAns("17");
            isWin = true;
            timeActive = 1;
            ReportRight();
        } else {
            SetAns(AnsText() + digit);
            timeActive = 1;
            timeActive2 = 0.25f;
            val1Available = false;
        }
    } else if (val == 1) {
        Show(Answer_Btn_2, true);
        SetAns("1");
        val1Available = true;
    } else {
        timeActive = 1;
        timeActive2 = 0.25f;
        SetAns(digit);
    }
}

void Level5::CheckAnswer(rb::UiInputField* _inputField) {
    if (isWin || !_inputField) return;
    // The match is exact: "017" is wrong.
    if (_inputField->Text() == "17") {
        _inputField->SetText("17");
        Win();
        return;
    }
    timeActive = 1;
    Show(Answer_Btn_1, true);
    _inputField->SetText(rb::Localization::Translate("answer.prompt_correct", "Enter Correct answer..."));
}

rb::UiText* Level5::Slot(int index) const {
    const rb::Ref<rb::UiText>* slots[] = {&Text1, &Text2, &Text3};
    return index >= 0 && index < 3 ? slots[index]->Get() : nullptr;
}

void Level5::ButtonClickByIndex(int index) {
    Play(&SoundManager::SelectionClick);
    if (isWin) return;
    // i is the last slot filled, -1 for none. A fourth digit is not entered: it clears all slots,
    // and the next one goes into Text1.
    ++i;
    if (i <= 2) {
        if (rb::UiText* slot = Slot(i)) slot->text = std::to_string(index);
        return;
    }
    for (int k = 0; k < 3; ++k)
        if (rb::UiText* slot = Slot(k)) slot->text.clear();
    i = -1;
}

void Level5::BackSpace() {
    if (isWin) return;
    for (int k = 2; k >= 0; --k) {
        rb::UiText* slot = Slot(k);
        if (!slot || slot->text.empty()) continue;
        slot->text.clear();
        // Keeps i in step: with 1 and 7 entered i is 1; removing the 7 makes it 0, so the next
        // digit fills Text2 again.
        --i;
        return;
    }
}

void Level5::EnterBtnFun() {
    if (isWin) return;
    // Exactly 1 and 7: a third digit makes another number.
    if (TextOf(Text1) == "1" && TextOf(Text2) == "7" && TextOf(Text3).empty()) {
        Win();
        return;
    }
    i = -1;
    Show(Answer_Btn_1, true);
    timeActive = 1;
    Play(&SoundManager::OnFail);
    for (int k = 0; k < 3; ++k)
        if (rb::UiText* slot = Slot(k)) slot->text.clear();
}

void Level5::Win() {
    isWin = true;
    timeActive = 1;
    ReportRight();
    Show(Answer_Btn_2, true);
}

void Level5::Bind(rb::ComponentTypeBuilder<Level5>& type) {
    BindTypedAnswerFields(type)
        .Field("Text1", &Level5::Text1)
        .Field("Text2", &Level5::Text2)
        .Field("Text3", &Level5::Text3)
        .Field("i", &Level5::i)
        .Method("ButtonPressed", &Level5::ButtonPressed)
        .Method("CheckAnswer", &Level5::CheckAnswer)
        .Method("ButtonClickByIndex", &Level5::ButtonClickByIndex)
        .Method("BackSpace", &Level5::BackSpace)
        .Method("EnterBtnFun", &Level5::EnterBtnFun);
}
