#pragma once
// A line drawn from an object to its match. Press on an object on `Layer`
// and draw: the line (a polyline with a 2D edge collider) follows the finger,
// and every trigger it touches leaves a corner where the finger was. Touching
// "SecLast" unlocks FinalObject; touching "End" solves the puzzle (right
// selection) and hands over to Other. Releasing over a form whose matchId is
// this one's freezes the line (this component switches off); releasing
// anywhere else erases it.
//
// Other, a second line, is off while this one draws and on again when this
// one is released or done, so an erased or frozen line never leaves the
// puzzle without a line to draw. A release changes only a line that was
// being drawn.
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Component.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "puzzles/ObjectMatchForm.h"
#include "platform/physics/LayerMask.h"

class ObjectMatchingGame : public rb::Component {
    RB_COMPONENT(ObjectMatchingGame)
public:
    // --- from the scene (and kept by the line) ---
    rb::LayerMask Layer;  // where a press may start a line
    rb::Ref<rb::LineRenderer> lineRenderer;   // of this object, on start
    rb::Ref<rb::EdgeCollider2D> edgeCollider; // of this object, on start
    int matchId = 0;
    bool isDragging = false;
    glm::vec3 endPoint{0, 0, 0};
    rb::Ref<ObjectMatchForm> objectMatchForm;
    int Collideron = 0;  // not read
    rb::Ref<rb::BoxCollider2D> FinalObject;  // enabled once "SecLast" is touched
    std::vector<glm::vec3> linePoints;
    rb::Ref<ObjectMatchingGame> Other;

    static void Bind(rb::ComponentTypeBuilder<ObjectMatchingGame>& type);

    bool Enable = false;  // finished: input ignored
    bool ischeck = false;

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter2D(rb::Collider2D& other) override;

    void AddPointToLine(glm::vec3 point);
    void UpdateEndPoint(glm::vec3 point);
    void UpdateEdgeCollider();
    void colliderok();
};
