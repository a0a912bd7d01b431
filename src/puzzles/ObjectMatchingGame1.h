#pragma once
// The stage-by-stage variant of the match line (see ObjectMatchingGame for
// drawing, freezing and erasing). It counts the contacts of a line once the
// count is armed (preferences "AA" = 1: in stage mode at once, otherwise from
// the second line on) and enables FinalCollider after two. Touching
// "SecLast" shows Obj and stops showing this line; in stage mode (level9) it
// then switches stages (Next shown, Previous hidden), and reports the right
// selection only with level9LevelCompleteBool; outside stage mode it
// reports. "End" only finishes the line. The right selection takes effect
// once per level.
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/Component.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "puzzles/ObjectMatchForm.h"
#include "platform/physics/LayerMask.h"

class ObjectMatchingGame1 : public rb::Component {
    RB_COMPONENT(ObjectMatchingGame1)
public:
    // --- from the scene (and kept by the line) ---
    rb::LayerMask Layer;
    rb::Ref<rb::LineRenderer> lineRenderer;    // of this object, on start
    rb::Ref<rb::EdgeCollider2D> edgeCollider;  // of this object, on start
    int matchId = 0;
    bool isDragging = false;
    glm::vec3 endPoint{0, 0, 0};
    rb::Ref<ObjectMatchForm> objectMatchForm;
    int Collideron = 0;  // not read
    rb::Ref<rb::CircleCollider2D> FinalObject;
    std::vector<glm::vec3> linePoints;
    bool Enable = false;
    int ii = 0;         // contacts of the current line
    int firstTime = 0;  // presses that started a line
    bool level9 = false;  // stage mode
    rb::Ref<rb::CircleCollider2D> Objjj;  // not read
    rb::Ref<rb::CircleCollider2D> FinalCollider;
    rb::Ref<rb::GameObject> Next;
    rb::Ref<rb::GameObject> Previous;
    bool level9LevelCompleteBool = false;
    bool ischeck = false;
    rb::Ref<rb::GameObject> Obj;

    static void Bind(rb::ComponentTypeBuilder<ObjectMatchingGame1>& type);

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter2D(rb::Collider2D& other) override;

    void AddPointToLine(glm::vec3 point);
    void UpdateEndPoint(glm::vec3 point);
    void UpdateEdgeCollider();
    void colliderok();
};
