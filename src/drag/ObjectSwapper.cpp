/*
 * Moves currentIndex through the list on a key press; entries whose object is gone still take
 * their turn, with nothing shown.
 */
#include "drag/ObjectSwapper.h"

#include "platform/input/Input.h"

void ObjectSwapper::OnUpdate() {
    if (rb::Input::KeyDown(rb::Key::RightArrow)) SwapRight();
}

void ObjectSwapper::SwapRight() {
    if (objects.empty()) return;
    if (currentIndex >= 0 && currentIndex < int(objects.size()))
        if (auto* o = objects[size_t(currentIndex)].Get()) o->SetActive(false);
    currentIndex = (currentIndex + 1) % int(objects.size());
    // The remainder keeps the sign of a negative index: from -5 with 3 entries, -4 % 3 is -1,
    // which becomes 2 here.
    if (currentIndex < 0) currentIndex += int(objects.size());
    if (auto* o = objects[size_t(currentIndex)].Get()) o->SetActive(true);
}
