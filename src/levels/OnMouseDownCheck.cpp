/*
 * Chains two tweens on a press, the second started by the first one's completion.
 */
#include "levels/OnMouseDownCheck.h"

#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"

void OnMouseDownCheck::OnPointerDown() {
    // Held as a Ref because the object may be gone when the callback runs.
    rb::Ref<rb::GameObject> self(&Owner());
    rb::Tweens::Scale(&Owner(), glm::vec3(1.2f, 1.2f, 0), 1).OnComplete([self] {
        if (auto* o = self.Get()) rb::Tweens::LocalMove(o, {39, 264, 0}, 1);
    });
}
