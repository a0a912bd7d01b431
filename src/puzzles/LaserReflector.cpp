/*
 * Passes a beam on from one mirror to the next and lets the player drag the mirror. OpenRay only
 * stores the ray and OnUpdate casts it, so light and darkness travel along a chain through each
 * mirror's own update. The pointer methods share the depth, offset and start position taken at the
 * press.
 */
#include "puzzles/LaserReflector.h"

#include "core/FingerReach.h"
#include "core/GameManager.h"
#include "platform/motion/Tween.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/PointerDispatch.h"
#include "puzzles/LaserBeam.h"

void LaserReflector::OpenRay(glm::vec3 pos, glm::vec3 dir) {
    position = pos;
    direction = dir;
    isOpen = true;
}

void LaserReflector::CloseRay() {
    isOpen = false;
    if (auto* line = lr.Get()) line->SetPositionCount(0);
}

void LaserReflector::OnStart() {
    GameManager::Instance().OntouchFalse = false;
    isOpen = false;
    lr = Owner().GetComponent<rb::LineRenderer>();
    if (auto* line = lr.Get()) line->SetPositionCount(0);
}

void LaserReflector::OnUpdate() {
    if (!isOpen) {
        // Runs in every dark frame, but Release forgets the mirror, so later calls find nothing to
        // darken.
        LaserBeam::Release(tempReflector);
        return;
    }
    if (auto* line = lr.Get()) LaserBeam::Cast(*line, position, direction, kMissLength, tempReflector);
}

glm::vec3 LaserReflector::PointerAtDepth() const {
    const glm::vec2 pointer = rb::PointerDispatch::Press().screen;
    auto* camera = rb::Camera::Main();
    if (!camera) return {pointer.x, pointer.y, 0};
    // Uses the depth stored at the press, so the mirror keeps its distance from the camera while
    // dragged.
    return camera->ScreenToWorld(glm::vec3(pointer.x, pointer.y, screenPoint.z));
}

void LaserReflector::OnPointerDown() {
    if (GameManager::Instance().OntouchFalse) return;
    auto* camera = rb::Camera::Main();
    glm::vec3 own = Owner().Position();
    // Must come before PointerAtDepth, which reads screenPoint.z.
    screenPoint = camera ? camera->WorldToScreen(own) : own;
    // Keeps the grab point: with the mirror at x 5 and the pointer at x 4 the offset is 1, so
    // moving the pointer to 6 puts the mirror at 7.
    offset = own - PointerAtDepth();
    pickedAt = own;
}

void LaserReflector::OnPointerDrag() {
    if (GameManager::Instance().OntouchFalse) return;
    Owner().SetPosition(PointerAtDepth() + offset);
}

void LaserReflector::OnPointerUp() {
    // When a slot has caught the mirror, the slide back is skipped too and it stays where the slot
    // put it.
    if (GameManager::Instance().OntouchFalse) return;
    if (!FingerReach::Reaches(Owner())) rb::Tweens::Move(&Owner(), pickedAt, 0.3f);
}

void LaserReflector::Bind(rb::ComponentTypeBuilder<LaserReflector>& type) {
    type.Field("rotationSpeed", &LaserReflector::rotationSpeed)
        .Field("IcheckForCompleteGame", &LaserReflector::IcheckForCompleteGame)
        .Method("CloseRay", &LaserReflector::CloseRay);
}
