#pragma once
// A layered drag that goes back where it was picked up, unless `isBackFalse`
// keeps it where it is let go (on "DragLayer"). `off` locks it for good: the
// "Water" slot sets it when it catches the object.
#include "drag/LayeredDrag.h"

class Drag : public LayeredDrag {
    RB_COMPONENT(Drag)
public:
    bool isBackFalse = false;  // the release leaves it where it was let go
    bool off = false;          // ignores all input

    static void Bind(rb::ComponentTypeBuilder<Drag>& type);

protected:
    bool InputBlocked() const override { return off; }
    void LetGo() override {
        if (!isBackFalse) ReturnHome();
    }
};
