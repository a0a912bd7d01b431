/*
 * Enables the referenced collider on a tagged contact; nothing here disables it again, so further
 * contacts change nothing.
 */
#include "drag/CollitionDetections.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

void CollitionDetections::OnTriggerEnter2D(rb::Collider2D& collision) {
    if (!collision.Owner().CompareTag("1")) return;
    if (auto* c = Obj.Get()) c->SetEnabled(true);
}

void CollitionDetections::Bind(rb::ComponentTypeBuilder<CollitionDetections>& type) {
    type.Field("Obj", &CollitionDetections::Obj);
}
