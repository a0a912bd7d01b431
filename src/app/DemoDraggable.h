#pragma once
// A world object of the demo scene that follows the finger. Dropped over a
// collider of an object tagged `targetTag` it stays there, the target gives a
// punch and `status` says so; dropped elsewhere it glides back home.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/UiText.h"
#include "platform/scene/Component.h"

namespace demo {

class DemoDraggable final : public rb::Component {
    RB_COMPONENT(DemoDraggable)
public:
    // --- scene fields ---
    std::string targetTag = "DropZone";
    rb::Ref<rb::UiText> status;

    static void Bind(rb::ComponentTypeBuilder<DemoDraggable>& type);

    void OnStart() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

private:
    glm::vec3 PointerWorld() const;

    glm::vec3 home_{0, 0, 0};
    glm::vec3 grab_{0, 0, 0};  // from the pointer to the object
};

} // namespace demo
