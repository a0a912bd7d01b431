/*
 * Feeds the dropped piece to the receivers under it and moves Level5Handler's count forward. The
 * count and reports happen during the drop test, while the growing and shrinking run on as tweens.
 */
#include "drag/DragObjectWithCollision.h"

#include "core/GameplayHandler.h"
#include "drag/Level5Handler.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

void DragObjectWithCollision::CheckCollision() {
    for (rb::Collider2D* hit : DropOverlaps()) {
        rb::GameObject& target = hit->Owner();
        if (target.GetComponent<DragObjectWithCollision>()) continue;
        auto* handler = Level5Handler::Instance.Get();
        auto* gh = GameplayHandler::instance.Get();
        if (handler) {
            // Counting from 0, seven drops raise CurrentObject to 7; the eighth finds it above 6,
            // leaves it there and takes the winning branch.
            if (handler->CurrentObject <= 6) {
                handler->CurrentObject += 1;
            } else if (gh) {
                glm::vec3 pointer = GetMouseWorldPosition();
                if (auto* tick = gh->TickImag.Get()) {
                    tick->SetActive(true);
                    tick->SetPosition({pointer.x, pointer.y, 0});
                }
                gh->CallingRightSelection();
            }
            // Runs after the increment, so it works with the new count, and on the winning drop as
            // well.
            handler->MarkCurrent();
        }
        if (gh) gh->CallingSubTaskComplete();
        // Stops the piece from being picked up and fed again while it slides back.
        DisableBox(Owner());
        glm::vec3 grown = target.LocalScale();
        rb::Tweens::Scale(&target, {grown.x + 0.02f, grown.y + 0.04f, 0}, 0.1f);
        rb::Tweens::Scale(&Owner(), glm::vec3(0), 0.4f);
    }
}

void DragObjectWithCollision::Bind(rb::ComponentTypeBuilder<DragObjectWithCollision>& type) {
    BindDragFields(type);
}
