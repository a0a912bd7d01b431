/*
 * Collects hits during a frame and settles the glow in the late update.
 */
#include "puzzles/LaserTarget.h"

#include "platform/scene/ComponentRegistry.h"

void LaserTarget::Hit() { hit_ = true; }

bool LaserTarget::Lit() const { return litFrame_ > 0; }

void LaserTarget::OnLateUpdate() {
    // Three frames with hits give 1, 2, 3, and the first without gives 0. Clearing hit_ afterwards
    // makes each frame need a new hit.
    litFrame_ = hit_ ? litFrame_ + 1 : 0;
    hit_ = false;
    if (auto* glow = Glow.Get())
        if (glow->ActiveSelf() != Lit()) glow->SetActive(Lit());
}

void LaserTarget::Bind(rb::ComponentTypeBuilder<LaserTarget>& type) {
    type.Field("Glow", &LaserTarget::Glow);
}
