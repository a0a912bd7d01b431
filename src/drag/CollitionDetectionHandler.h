#pragma once
// The jar of the crow level: a "Stone" that enters stops the gated drags
// (GameManager.Tapped), bobs at the jar's mouth in three 0.5-s legs
// (local (1.08, -1.281), (0.657, -1.636), back), the splash plays, the
// background becomes Level37Hnadler's happy picture, the stone disappears and
// 2 s later (real time) the level is won. One stone runs it once.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace rb {
class SpriteRenderer;
}

class CollitionDetectionHandler : public rb::Component {
    RB_COMPONENT(CollitionDetectionHandler)
public:
    static constexpr glm::vec3 kMouth{1.08f, -1.281f, 0};
    static constexpr glm::vec3 kInside{0.657f, -1.636f, 0};

    rb::Ref<rb::GameObject> partical1;  // splash
    rb::Ref<rb::GameObject> partical2;  // sparkle
    rb::Ref<rb::SpriteRenderer> Bg;     // takes the happy picture

    void OnTriggerEnter2D(rb::Collider2D& collision) override;
    void DealyForLevelComplete();

    static void Bind(rb::ComponentTypeBuilder<CollitionDetectionHandler>& type);
};
