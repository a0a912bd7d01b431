/*
 * Catches tagged balloons on trigger entry, using the running count to choose where each one
 * glides and which glide reports the win.
 */
#include "drag/CollitionDetect1.h"

#include "drag/BalloonCatch.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"

void CollitionDetect1::OnTriggerEnter2D(rb::Collider2D& collision) {
    rb::GameObject& balloon = collision.Owner();
    if (!balloon.CompareTag("Box")) return;
    BalloonCatch::Lock(balloon);
    // The first catch has `before` 0 and Counter 1, the second 1 and 2, so one entry never matches
    // both tests below.
    int before = Counter++;
    if (before == 0) BalloonCatch::SendTo(balloon, Position1.Get(), 3, rb::Ease::Linear, nullptr);
    if (Counter == 2) BalloonCatch::SendTo(balloon, Position2.Get(), 2, rb::Ease::InSine, &Owner());
}

void CollitionDetect1::Bind(rb::ComponentTypeBuilder<CollitionDetect1>& type) {
    type.Field("Position1", &CollitionDetect1::Position1)
        .Field("Position2", &CollitionDetect1::Position2)
        .Field("Counter", &CollitionDetect1::Counter);
}
