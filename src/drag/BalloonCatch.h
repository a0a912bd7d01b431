#pragma once
// What both balloon catchers do to a "Box" object they catch: DownPress,
// BalloonDrag.IsCheck set (it ignores the pointer from now on), its box
// collider off; and the glide to a place, after which the tick shows on the
// catcher and the level is won.
#include <functional>

#include "platform/motion/Ease.h"

namespace rb {
class GameObject;
}

namespace BalloonCatch {
void Lock(rb::GameObject& balloon);
void SendTo(rb::GameObject& balloon, rb::GameObject* place, int drawingOrder, rb::Ease ease,
            rb::GameObject* winAt);  // winAt null: no report
} // namespace BalloonCatch
