#pragma once
// Lets a button show or hide an object: bind "ObjectSwitch.Show" / "Hide" /
// "Toggle" to the switch on the object (or set `target` to switch another).
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace rb {

class ObjectSwitch : public Component {
    RB_COMPONENT(ObjectSwitch)
public:
    Ref<GameObject> target;  // empty: this object

    void Show() { Target().SetActive(true); }
    void Hide() { Target().SetActive(false); }
    void Toggle() { Target().SetActive(!Target().ActiveSelf()); }

private:
    GameObject& Target() { return target ? *target : Owner(); }
};

} // namespace rb
