/*
 * Acts on the object that enters, not on the slot's own: one tagged "Water" but without a Drag
 * component skips the lock and is still switched off and snapped into place.
 */
#include "drag/collitiondetectionnew.h"

#include "drag/Drag.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

void collitiondetectionnew::OnTriggerEnter2D(rb::Collider2D& collision) {
    rb::GameObject& other = collision.Owner();
    if (!other.CompareTag("Water")) return;
    DragCore::PlayDownPress();
    if (auto* drag = other.GetComponent<Drag>()) drag->off = true;
    DragCore::DisableBox(other);
    other.SetPosition(Owner().Position());
}
