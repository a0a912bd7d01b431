#pragma once
// The fading-bars clicker: a hit starts three bars fading out together (0.2
// alpha a second, all following Bar's colour); when they are gone the tick
// shows and the level is won, once. Options: a train signal (Obj1 hidden,
// Obj2 shown) and a cloud tint. A hit also tells the train level that the
// player has acted (GameManager.VAlue = 99).
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class ObjectClickerLevel37 : public rb::Component {
    RB_COMPONENT(ObjectClickerLevel37)
public:
    float StartingScale = 1;
    float EndingScale = 1;
    rb::Ref<rb::GameObject> Bar;   // each carries a sprite renderer
    rb::Ref<rb::GameObject> Bar1;
    rb::Ref<rb::GameObject> Bar2;
    bool isLoading = false;        // runtime: fading has started
    bool IsComplete = false;       // runtime: the right selection was reported
    bool ISitLeveltrain = false;   // a hit hides Obj1 and shows Obj2
    rb::Ref<rb::GameObject> Obj1;
    rb::Ref<rb::GameObject> Obj2;
    glm::vec4 CloudColor{1, 1, 1, 1};
    bool ISItCloudy = false;       // a hit tints this object (and the bars, with ISitLeveltrain)

    void OnEnable() override;
    void OnUpdate() override;

    static void Bind(rb::ComponentTypeBuilder<ObjectClickerLevel37>& type);

private:
    void Fade();
};
