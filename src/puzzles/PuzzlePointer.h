#pragma once
// How the puzzles read the pointer: the frame's press record of the pointer
// dispatch (its phases, its world point on z = 0 through the main camera),
// and whether a press is theirs at all (not taken by the UI or an overlay,
// and the click blocker down).
#include <glm/glm.hpp>

#include "platform/ui/PointerDispatch.h"

namespace PuzzlePointer {

const rb::PressRecord& Press();
glm::vec3 WorldPoint();
bool Free();

} // namespace PuzzlePointer
