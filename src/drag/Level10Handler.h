#pragma once
// The egg level's registry: the count of right drops, the targets that a
// press makes droppable, the finish pictures and the drop effect.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace rb {
class ParticleSystem;
}

class Level10Handler : public rb::Component {
    RB_COMPONENT(Level10Handler)
public:
    static inline rb::Ref<Level10Handler> Instance;

    int Counter = -1;        // right drops so far, from -1
    int LevelEndValue = 0;   // the count of the last right drop (n - 1 for n drops)
    rb::Ref<rb::GameObject> AnimatDino;
    rb::Ref<rb::GameObject> SimpleDino;
    std::vector<rb::Ref<rb::GameObject>> AllObj;  // the targets
    rb::Ref<rb::ParticleSystem> TaskCompletePartical;

    static void Bind(rb::ComponentTypeBuilder<Level10Handler>& type);

    void OnStart() override;
    void OnDestroy() override;
};
