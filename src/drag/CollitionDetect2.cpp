/*
 * Sorts whatever enters by its tag: a balloon is locked and the first one is sent to its place,
 * while other objects are reported to the gameplay handler as wrong.
 */
#include "drag/CollitionDetect2.h"

#include "core/GameplayHandler.h"
#include "drag/BalloonCatch.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"

void CollitionDetect2::OnTriggerEnter2D(rb::Collider2D& collision) {
    rb::GameObject& balloon = collision.Owner();
    auto* gh = GameplayHandler::instance.Get();
    if (!balloon.CompareTag("Box")) {
        // After the win nothing is wrong any more (a decoy gliding home
        // through the catcher, say).
        if (gh && !gh->LevelSolved()) gh->CallingWrongSelection();
        return;
    }
    BalloonCatch::Lock(balloon);
    // The count rises on every catch, so just the one that finds it at 0 glides and carries the
    // win report.
    if (Counter++ == 0) BalloonCatch::SendTo(balloon, Position1.Get(), 3, rb::Ease::InElastic, &Owner());
}

void CollitionDetect2::Bind(rb::ComponentTypeBuilder<CollitionDetect2>& type) {
    type.Field("Position1", &CollitionDetect2::Position1)
        .Field("Position2", &CollitionDetect2::Position2)
        .Field("Counter", &CollitionDetect2::Counter);
}
