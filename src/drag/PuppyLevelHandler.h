#pragma once
// The puppy level's registry: the running puppy and the count of tiles laid.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace rb {
class Animator;
}

class PuppyLevelHandler : public rb::Component {
    RB_COMPONENT(PuppyLevelHandler)
public:
    static inline rb::Ref<PuppyLevelHandler> Instance;

    rb::Ref<rb::Animator> Puppy;
    int TileCounter = -1;   // tiles laid so far, from -1
    int levelComplete = 0;  // the count of the last tile (n - 1 for n tiles)

    static void Bind(rb::ComponentTypeBuilder<PuppyLevelHandler>& type);

    void OnStart() override;
    void OnDestroy() override;
};
