#pragma once
// The registry of a tap-the-right-object level: its tappable objects (the
// right one at index 0) and two further objects the first level rearranges
// on a win. Registers itself as Instance on start.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Level1Handler : public rb::Component {
    RB_COMPONENT(Level1Handler)
public:
    static inline rb::Ref<Level1Handler> Instance;

    std::vector<rb::Ref<rb::GameObject>> SelectionObjs;  // index 0 is the right object
    std::vector<rb::Ref<rb::GameObject>> Extra;          // moved by LevelObjectClicker.Level1Bool
    rb::Ref<rb::GameObject> WrongSelection;              // held for the scene
    rb::Ref<rb::GameObject> RightSelection;              // held for the scene

    void OnStart() override;
    void OnDestroy() override;

    void ScalUp() {}  // a scene hook with no effect

    static void Bind(rb::ComponentTypeBuilder<Level1Handler>& type);
};
