#pragma once
// Tells the gameplay flow that the grid puzzle's shape has been found: the
// right selection, once, in the frame its found-shape sequence starts.
#include "platform/scene/Component.h"
#include "puzzles/Controller2.h"

class FoundShapeReport : public rb::Component {
    RB_COMPONENT(FoundShapeReport)
public:
    rb::Ref<Controller2> Grid;

    static void Bind(rb::ComponentTypeBuilder<FoundShapeReport>& type);

    void OnUpdate() override;

private:
    bool reported_ = false;
};
