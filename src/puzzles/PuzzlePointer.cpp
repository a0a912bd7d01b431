/*
 * Passes on the pointer dispatch's press record; Press, WorldPoint and Free read it afresh on each
 * call.
 */
#include "puzzles/PuzzlePointer.h"

#include "core/GameManager.h"
#include "platform/ui/PointerDispatch.h"

namespace PuzzlePointer {

const rb::PressRecord& Press() { return rb::PointerDispatch::Press(); }

glm::vec3 WorldPoint() { return Press().world; }

bool Free() { return !GameManager::Instance().Tapped && !Press().taken; }

} // namespace PuzzlePointer
