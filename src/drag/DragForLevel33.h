#pragma once
// A layered rock: it reacts only while `ischeckfortap`; `ischeckforback`
// leaves it where it is let go. The rock marked `FinalBloneBool`, let go
// below world y 0.49, brings `obja` out: its collider on, a 0.5-s glide to
// local (1.08, 1.9, 0) growing to 0.3102546.
#include "drag/LayeredDrag.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class DragForLevel33 : public LayeredDrag {
    RB_COMPONENT(DragForLevel33)
public:
    static constexpr float kRevealBelowY = 0.49f;
    static constexpr glm::vec3 kRevealAt{1.08f, 1.9f, 0};
    static constexpr float kRevealScale = 0.3102546f;

    bool ischeckforback = false;  // the release leaves it where it was let go
    bool ischeckfortap = false;   // must be set for the rock to react at all
    bool FinalBloneBool = false;  // this rock's low release brings out obja
    rb::Ref<rb::GameObject> obja;

    static void Bind(rb::ComponentTypeBuilder<DragForLevel33>& type);

protected:
    bool InputBlocked() const override { return !ischeckfortap; }
    void LetGo() override;
};
