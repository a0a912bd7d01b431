#pragma once
// Steps through a list of objects, one shown at a time, on the keyboard's
// right-arrow key (a desktop aid; a phone never presses it).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class ObjectSwapper : public rb::Component {
    RB_COMPONENT(ObjectSwapper)
public:
    std::vector<rb::Ref<rb::GameObject>> objects;
    int currentIndex = 0;  // the entry shown now

    void OnUpdate() override;
    // Hides the current entry and shows the next one, wrapping at the end.
    void SwapRight();

    static void Bind(rb::ComponentTypeBuilder<ObjectSwapper>& type);
};
