#pragma once
// A sprite that only slides sideways under the finger. Let go after moving
// it at least `dragThreshold` world units to the right of where the press
// began, it wins the level (and switches its collider off); as far to the
// left, it is a wrong selection; a shorter swipe changes nothing and it can
// be swiped again. It reads the pointer itself every frame.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class DragAndSwap : public rb::Component {
    RB_COMPONENT(DragAndSwap)
public:
    glm::vec3 dragStartPosition{0, 0, 0};  // pointer point at the press, own depth
    bool isDragging = false;
    bool hasDragged = false;
    float dragThreshold = 1;

    static void Bind(rb::ComponentTypeBuilder<DragAndSwap>& type);

    static constexpr float kRounding = 1e-4f;  // world units

    void OnUpdate() override;
    void HandleDragging();

private:
    glm::vec3 PointerWorld() const;
};
