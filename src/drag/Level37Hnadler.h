#pragma once
// The room levels' registry: the background and its happy picture, and the
// count of right drops (two per drop).
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Sprite.h"

namespace rb {
class SpriteRenderer;
}

class Level37Hnadler : public rb::Component {
    RB_COMPONENT(Level37Hnadler)
public:
    static inline rb::Ref<Level37Hnadler> Instance;

    rb::Ref<rb::SpriteRenderer> Bg;
    rb::Sprite HappyBg;
    int Counter = 0;        // grows by 2 per right drop
    int levelComplete = 0;  // 2 x the number of right drops

    static void Bind(rb::ComponentTypeBuilder<Level37Hnadler>& type);

    void OnStart() override;
    void OnDestroy() override;
};
