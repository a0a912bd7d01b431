#pragma once
// Counts the right drops of the shirt and fruit levels.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class Level38 : public rb::Component {
    RB_COMPONENT(Level38)
public:
    static inline rb::Ref<Level38> Instance;

    int Counter = -1;       // right drops so far, from -1
    int levelComplete = 0;  // the count of the last right drop (n - 1 for n drops)

    static void Bind(rb::ComponentTypeBuilder<Level38>& type);

    void OnStart() override;
    void OnDestroy() override;
};
