/*
 * Adds to the equation pad a backspace and a timed display of each attempt.
 */
#include "levels/Level11.h"

#include "platform/scene/ComponentRegistry.h"

void Level11::BackSpace() {
    if (isWin) return;
    // A digit of -1 is empty. The second goes first: 42 becomes 4, then blank.
    if (val2 != -1) {
        val2 = -1;
        SetAns(std::to_string(val1));
        val1Available = true;
    } else if (val1 != -1) {
        val1 = -1;
        val1Available = false;
        SetAns("");
    }
}

void Level11::BeforeCheck() { SetText(AnsEq2, Entered()); }

void Level11::WrongCheck() {
    // Ends the previous display, whose timer would otherwise blank this attempt early.
    StopRoutine(attempt_);
    // Captured by value, so later changes to the digits do not alter the text shown.
    const std::string shown = Entered();
    attempt_ = StartRoutine(rb::Routine("AttemptDisplay")
                                .Do([this, shown] { SetText(AnsEq2, shown); })
                                .WaitRealtime(2)
                                .Do([this] { SetText(AnsEq2, ""); }));
}

void Level11::Won() {
    StopRoutine(attempt_);  // an earlier attempt must not blank the answer
    EquationPad::Won();
}

void Level11::Bind(rb::ComponentTypeBuilder<Level11>& type) {
    BindEquationFields(type).Method("BackSpace", &Level11::BackSpace);
}
