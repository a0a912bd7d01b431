#pragma once
// The feeding level's registry: its draggable pieces in order and the index
// of the current one, whose drag component carries the tag "Player".
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Level5Handler : public rb::Component {
    RB_COMPONENT(Level5Handler)
public:
    static inline rb::Ref<Level5Handler> Instance;

    std::vector<rb::Ref<rb::GameObject>> Object;  // each carries a DragObjectWithCollision
    int CurrentObject = 0;

    static void Bind(rb::ComponentTypeBuilder<Level5Handler>& type);

    void OnStart() override;
    void OnDestroy() override;

    // Sets ObjIdentity = "Player" on the drag component of Object[CurrentObject].
    void MarkCurrent();
};
