#pragma once
// A freehand line that follows the first finger: a touch that begins starts
// a new line of one point (replacing the old one), every movement of it adds
// one point (no minimum spacing, so a fast finger leaves no gap), and its end
// stops the line. A second finger is ignored, and so are stationary and
// cancelled phases (a cancelled touch leaves the line drawing; the next touch
// begins afresh anyway). A press that the UI or an overlay holds, or one made
// while the click blocker is up, draws nothing.
//
// Points are the touch's screen position (z = 0) through the main camera.
// Where there are no touches at all (a desktop's mouse), the pointer stands
// in for the first finger: its press begins, its movement moves, its release
// ends.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/render/LineRenderer.h"

class CurvedLineDrawer : public rb::Component {
    RB_COMPONENT(CurvedLineDrawer)
public:
    // --- from the scene ---
    float lineSegmentSize = 0.1f;  // not read

    // --- kept by the component ---
    rb::Ref<rb::LineRenderer> lineRenderer;  // the line renderer of this object, on start
    bool isDrawing = false;
    std::vector<glm::vec3> linePositions;
    int currentPositionIndex = 0;

    void OnStart() override;
    void OnUpdate() override;

    void HandleTouchInput();
    void StartDrawing(glm::vec3 position);     // screen position, z = 0
    void ContinueDrawing(glm::vec3 position);  // screen position, z = 0
    void FinishDrawing();

    static void Bind(rb::ComponentTypeBuilder<CurvedLineDrawer>& type);
};
