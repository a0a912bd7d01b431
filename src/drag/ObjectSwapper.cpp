/*
 * On a right-arrow press, hides the current list entry and shows the next one; an empty list and
 * references that no longer resolve are passed over.
 */
#include "drag/ObjectSwapper.h"

#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"

void ObjectSwapper::OnUpdate() {
    if (rb::Input::KeyDown(rb::Key::RightArrow)) SwapRight();
}

void ObjectSwapper::SwapRight() {
    if (objects.empty()) return;
    if (currentIndex >= 0 && currentIndex < int(objects.size()))
        if (auto* o = objects[size_t(currentIndex)].Get()) o->SetActive(false);
    currentIndex = (currentIndex + 1) % int(objects.size());
    // The remainder keeps its sign in C++: an index of -5 with 3 entries gives -4 % 3 = -1, which
    // becomes 2.
    if (currentIndex < 0) currentIndex += int(objects.size());
    if (auto* o = objects[size_t(currentIndex)].Get()) o->SetActive(true);
}

void ObjectSwapper::Bind(rb::ComponentTypeBuilder<ObjectSwapper>& type) {
    type.Field("objects", &ObjectSwapper::objects)
        .Field("currentIndex", &ObjectSwapper::currentIndex)
        .Method("SwapRight", &ObjectSwapper::SwapRight);
}
