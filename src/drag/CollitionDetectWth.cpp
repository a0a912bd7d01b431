/*
 * Closes the slot around the first mirror that enters and passes the win on to the gameplay
 * handler.
 */
#include "drag/CollitionDetectWth.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

void CollitionDetectWth::OnTriggerEnter3D(rb::Collider3D& other) {
    rb::GameObject& mirror = other.Owner();
    if (!mirror.CompareTag("Reflector")) return;
    // Copies the slot's world position, so the mirror sits exactly on it wherever it touched the
    // trigger.
    mirror.SetPosition(Owner().Position());
    if (auto* box = Owner().GetComponent<rb::BoxCollider3D>()) box->SetEnabled(false);
    GameManager::Instance().OntouchFalse = true;
    if (!IcheckForCompleteGame) return;
    // Cleared before the win is reported, so another entry can't report it again.
    IcheckForCompleteGame = false;
    if (auto* gh = GameplayHandler::instance.Get()) gh->CallingRightSelection();
}

void CollitionDetectWth::Bind(rb::ComponentTypeBuilder<CollitionDetectWth>& type) {
    type.Field("IcheckForCompleteGame", &CollitionDetectWth::IcheckForCompleteGame);
}
