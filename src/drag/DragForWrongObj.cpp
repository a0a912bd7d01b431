/*
 * Reports wrong selections at two points of a release: during the drop test for what lies under
 * the object, and afterwards for the release itself.
 */
#include "drag/DragForWrongObj.h"

#include "core/GameplayHandler.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

void DragForWrongObj::CheckCollision() {
    auto* gh = GameplayHandler::instance.Get();
    for (rb::Collider2D* hit : DropOverlaps())
        if (!hit->Owner().CompareTag(ObjIdentity) && gh) gh->CallingWrongSelection();
}

void DragForWrongObj::AfterDrop() {
    TweenBack(0.2f);
    // Adds to the reports from CheckCollision: two strangers under the drop make three in all
    // while ischeck is off.
    if (!ischeck)
        if (auto* gh = GameplayHandler::instance.Get()) gh->CallingWrongSelection();
}

void DragForWrongObj::Bind(rb::ComponentTypeBuilder<DragForWrongObj>& type) {
    BindDragFields(type);
    type.Field("ischeck", &DragForWrongObj::ischeck);
}
