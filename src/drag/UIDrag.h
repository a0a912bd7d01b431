#pragma once
// A UI element the player drags across the screen (a draggable of the UI
// drag kit). Over an element tagged "DropZone" it disappears at once; let go
// anywhere else it slides back to where it started (ReturnToOriginalPosition,
// 0.5 s, closing in fast first). A drop panel of the kit still takes it.
#include <glm/glm.hpp>

#include "platform/scene/GameObject.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiDraggable.h"

class UIDrag : public rb::UiDraggable {
    RB_COMPONENT(UIDrag)
public:
    glm::vec2 originalPosition{0, 0};  // anchored position on start

    static constexpr float kReturnSeconds = 0.5f;

    void OnStart() override;
    void OnUiDrag(const rb::UiPointerEvent& e) override;
    void OnUiEndDrag(const rb::UiPointerEvent& e) override;

    void ReturnToOriginalPosition();

    static void Bind(rb::ComponentTypeBuilder<UIDrag>& type);

private:
    bool OverDropZone(glm::vec2 screen) const;
};
