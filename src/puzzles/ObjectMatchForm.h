#pragma once
// A form (target) of the line-drawing match puzzles: a line released over it
// stays when the numbers agree.
#include "platform/scene/Component.h"

class ObjectMatchForm : public rb::Component {
    RB_COMPONENT(ObjectMatchForm)
public:
    int matchId = 0;

    static void Bind(rb::ComponentTypeBuilder<ObjectMatchForm>& type);

    int Get_ID() const { return matchId; }
};
