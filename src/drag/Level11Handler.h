#pragma once
// The picture of the owl and tree levels: the sky and tree renderers, the
// owls, the cloud and the sprites they switch between. Reset puts the
// picture back to its first state.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Sprite.h"

class Level11Handler : public rb::Component {
    RB_COMPONENT(Level11Handler)
public:
    static inline rb::Ref<Level11Handler> instance;

    rb::Ref<rb::GameObject> Bg;      // carries a sprite renderer
    rb::Ref<rb::GameObject> TreeBg;  // carries a sprite renderer
    rb::Ref<rb::GameObject> Owlo1;
    rb::Ref<rb::GameObject> Owlo2;
    std::vector<rb::Sprite> Sprites;
    rb::Ref<rb::GameObject> Cloude;

    void OnStart() override;
    void OnDestroy() override;

    // Sprites[0] on Bg, Owlo1 hidden, Owlo2 shown, Cloude hidden.
    void Reset();

    static void Bind(rb::ComponentTypeBuilder<Level11Handler>& type);
};
