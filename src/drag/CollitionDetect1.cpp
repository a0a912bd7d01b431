/*
 * Counts the balloons caught and sends the first two to their places.
 */
#include "drag/CollitionDetect1.h"

#include "drag/BalloonCatch.h"
#include "platform/physics/Collider2D.h"

void CollitionDetect1::OnTriggerEnter2D(rb::Collider2D& collision) {
    rb::GameObject& balloon = collision.Owner();
    if (!balloon.CompareTag("Box")) return;
    BalloonCatch::Lock(balloon);
    int before = Counter++;
    if (before == 0) BalloonCatch::SendTo(balloon, Position1.Get(), 3, rb::Ease::Linear, nullptr);
    // Counter is already raised here: the second catch has before = 1 and Counter = 2.
    if (Counter == 2) BalloonCatch::SendTo(balloon, Position2.Get(), 2, rb::Ease::InSine, &Owner());
}
