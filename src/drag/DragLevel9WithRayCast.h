#pragma once
// A piece for the bridge level: the player drags it and lets go. Dropped on
// the target of its tag it slides into place and marks the level's run as
// ready (GameManager.IsCheckforRun), which the traveller (MoveObject) reads
// when it arrives; dropped on anything else it slides back; dropped on
// nothing it stays where it was let go. `Ref`'s sprite (a shadow) shows only
// while the piece is held. No input gate, no sound, no sorting layers.
#include "drag/DragCore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class DragLevel9WithRayCast : public DragCore {
    RB_COMPONENT(DragLevel9WithRayCast)
public:
    rb::Ref<rb::GameObject> Ref;  // shown while held

    static void Bind(rb::ComponentTypeBuilder<DragLevel9WithRayCast>& type);

    DragLevel9WithRayCast() : DragCore({}) {}

    void CheckCollision();

protected:
    void OnPicked() override { ShowRef(true); }
    void OnLetGo() override { ShowRef(false); }
    bool DropTest() override {
        CheckCollision();
        return false;
    }

private:
    void ShowRef(bool shown);
};
