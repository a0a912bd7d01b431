#pragma once
// "How old is my sister?", answer 17, three ways in:
// - the pad (ButtonPressed): 1 then 7 wins at the press of the 7, with no
//   check; any other entry is wiped 0.25 s after it was made;
// - three answer slots (ButtonClickByIndex, BackSpace, EnterBtnFun): a
//   fourth digit empties them; enter wins with exactly 1, 7 in the slots;
// - the text field and its submit button (CheckAnswer).
#include "levels/TypedAnswer.h"
#include "platform/ui/UiInputField.h"

class Level5 : public TypedAnswer {
    RB_COMPONENT(Level5)
public:
    // --- from the scene ---
    rb::Ref<rb::UiText> Text1;
    rb::Ref<rb::UiText> Text2;
    rb::Ref<rb::UiText> Text3;

    // --- state ---
    int i = -1;  // index of the last filled slot

    void ButtonPressed(int val);
    void CheckAnswer(rb::UiInputField* _inputField);
    void ButtonClickByIndex(int index);
    void BackSpace();
    void EnterBtnFun();

    static void Bind(rb::ComponentTypeBuilder<Level5>& type);

protected:
    bool WipeNeedsCheck() const override { return false; }

private:
    void Win();
    rb::UiText* Slot(int index) const;
};
