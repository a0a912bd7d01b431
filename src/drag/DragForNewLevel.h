#pragma once
// A one-shot piece: dropped on the target of its tag it swells, snaps onto
// the target, puts `unMalt` on `CurrentObj` (and shows `Dim` when `isIssue`)
// and wins the level; from then on it ignores the pointer. Dropped anywhere
// else it stays where it was let go, with no report. No input gate, no
// sound, no sorting layers.
#include "drag/DragCore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Sprite.h"

namespace rb {
class SpriteRenderer;
}

class DragForNewLevel : public DragCore {
    RB_COMPONENT(DragForNewLevel)
public:
    rb::Sprite unMalt;                      // shown on CurrentObj after the right drop
    rb::Ref<rb::SpriteRenderer> CurrentObj;
    bool ischeckforNew = false;             // the right drop happened: press and release ignored
    rb::Ref<rb::GameObject> Dim;            // may be absent
    bool isIssue = false;                   // the right drop shows Dim

    static void Bind(rb::ComponentTypeBuilder<DragForNewLevel>& type);

    DragForNewLevel() : DragCore({}) {}

    void CheckCollision();

protected:
    bool InputBlocked() const override { return ischeckforNew; }
    bool DropTest() override {
        CheckCollision();
        return false;
    }
};
