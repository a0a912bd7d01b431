#pragma once
// A layered drag gated by GameManager.Tapped (cleared on start) that always
// goes back, and wins the level when it touches an object tagged "1": that
// object swells to 0.4 in 0.1 s, then shrinks away in 0.5 s while the tick
// shows at the pointer and `Baloon` plays. It wins once: a second such
// contact (the shrinking object, another one) does nothing.
#include "drag/LayeredDrag.h"

class Drag2 : public LayeredDrag {
    RB_COMPONENT(Drag2)
public:
    void OnStart() override;
    void OnTriggerEnter2D(rb::Collider2D& other) override;

    static void Bind(rb::ComponentTypeBuilder<Drag2>& type);

protected:
    bool InputBlocked() const override;

private:
    bool popped_ = false;
};
