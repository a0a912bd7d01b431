#pragma once
// A random background: on start one sprite of `BgSprite`, picked uniformly,
// goes onto the sprite renderer of the scene object named "bg" and onto
// those of its first two children.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Sprite.h"

class AllControl : public rb::Component {
    RB_COMPONENT(AllControl)
public:
    std::vector<rb::Sprite> BgSprite;

    static void Bind(rb::ComponentTypeBuilder<AllControl>& type);

    rb::Ref<rb::GameObject> Bg;  // found at start

    void OnStart() override;
};
