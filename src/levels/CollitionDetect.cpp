/*
 * When an object tagged Water enters the trigger, swaps it for the slot's own picture by changing
 * tints, and raises the class-wide flag on Level8Click.
 */
#include "levels/CollitionDetect.h"

#include "drag/DragCore.h"
#include "levels/Leve8Manager.h"
#include "levels/Level8Click.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

void CollitionDetect::OnTriggerEnter2D(rb::Collider2D& collision) {
    rb::GameObject& other = collision.Owner();
    if (!other.CompareTag("Water")) return;
    DragCore::PlayDownPress();
    // Zero alpha hides the picture while the object itself stays active.
    DragCore::SetTint(other, {0, 0, 0, 0});
    DragCore::DisableBox(other);
    if (auto* manager = Leve8Manager::instance.Get())
        if (auto* bucket = manager->wrongbukit.Get()) bucket->SetActive(false);
    DragCore::PlaceTick(DragCore::PointerWorldPoint());
    DragCore::SetTint(Owner(), {1, 1, 1, 1});
    if (rb::World::Current().FindObjectOfType<Level8Click>()) Level8Click::bucketPlaced = true;
}
