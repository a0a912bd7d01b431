#pragma once
// A decoy's marker: the object is tappable (it has a collider) but a tap on it
// has no game effect and reports nothing.
#include "platform/scene/Component.h"

class OnClick : public rb::Component {
    RB_COMPONENT(OnClick)
};
