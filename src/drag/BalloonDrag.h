#pragma once
// A layered balloon: `buttonClick` on press, a fresh scale pulse (0.3 and
// back to 0.2295837) in every frame of a drag and on release, then back.
// `IsCheck` locks it for good: the "Box" catchers set it.
#include "drag/LayeredDrag.h"

class BalloonDrag : public LayeredDrag {
    RB_COMPONENT(BalloonDrag)
public:
    static constexpr float kPeak = 0.3f;
    static constexpr float kRest = 0.2295837f;

    bool IsCheck = false;  // ignores all input

    static void Bind(rb::ComponentTypeBuilder<BalloonDrag>& type);

protected:
    bool InputBlocked() const override { return IsCheck; }
    void OnPicked() override;
    void OnDragged() override { Pulse(kPeak, kRest); }
    void LetGo() override {
        Pulse(kPeak, kRest);
        ReturnHome();
    }
};
