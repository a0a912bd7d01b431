#pragma once
// A layered drag gated by GameManager.Tapped (cleared on start) that pulses
// on release and always goes back.
#include "drag/LayeredDrag.h"

class Drag1 : public LayeredDrag {
    RB_COMPONENT(Drag1)
public:
    static constexpr float kPeak = 0.8029334f;
    static constexpr float kRest = 0.7029334f;

    void OnStart() override;

    static void Bind(rb::ComponentTypeBuilder<Drag1>& type);

protected:
    bool InputBlocked() const override;
    void LetGo() override {
        Pulse(kPeak, kRest);
        ReturnHome();
    }
};
