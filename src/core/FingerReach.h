#pragma once
// Where a finger can take an object again: its centre on the screen, inset by
// kMargin pixels from every edge, and under no UI target (the top bar, a
// button). Dragged objects let go elsewhere go back to where they were
// picked up.
#include "platform/scene/GameObject.h"

namespace FingerReach {

constexpr float kMargin = 24;  // screen pixels kept clear of the edges

bool Reaches(const rb::GameObject& object);

} // namespace FingerReach
