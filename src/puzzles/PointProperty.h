#pragma once
// One point of a connect-the-points figure: its edges (one PointBrain per
// neighbour) and whether the stroke may step onto it now. Neighbours are
// matched by object name, so the points of one figure have unique names.
#include <vector>

#include "platform/scene/Component.h"
#include "puzzles/PointBrain.h"

class PointProperty : public rb::Component {
    RB_COMPONENT(PointProperty)
public:
    // --- from the scene ---
    std::vector<PointBrain> pointbrain;

    static void Bind(rb::ComponentTypeBuilder<PointProperty>& type);

    // --- kept by the puzzle ---
    bool PointConnectable = false;

    void OnStart() override { PointConnectable = false; }

    // Every neighbour may be stepped onto exactly when its edge is free.
    void ActiveAll();
    // No neighbour may be stepped onto.
    void CloseAll();
    // No neighbour may be stepped onto, and every edge is free again.
    void ResetAll();
    // The edge to the first neighbour named like `PathObject` is drawn.
    void BlockPath(const rb::GameObject* PathObject);
    // Every edge is drawn (also true without edges).
    bool CheckPathIsEnded() const;
    // Some neighbour is named like `co`.
    bool CheckPointAvalableinlist(const rb::GameObject* co) const;
};
