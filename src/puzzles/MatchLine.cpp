/*
 * Keeps a point list, a line renderer and an edge collider in step, so that one call changes all
 * three. The caller owns the points, and either component may be null. A line grows through
 * AddPointToLine, its last point then follows the pointer through UpdateEndPoint, and Clear
 * empties it.
 */
#include "puzzles/MatchLine.h"

#include <utility>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "puzzles/ObjectMatchForm.h"

namespace MatchLine {

void AddPointToLine(std::vector<glm::vec3>& points, rb::LineRenderer* line, rb::EdgeCollider2D* edge, glm::vec3 p) {
    points.push_back(p);
    if (line) {
        // The count grows first so that the new last index exists: with three points it becomes 3,
        // and index 2 is written.
        line->SetPositionCount(int(points.size()));
        line->SetPosition(line->PositionCount() - 1, p);
    }
    UpdateEdgeCollider(points, edge);
}

void UpdateEndPoint(std::vector<glm::vec3>& points, rb::LineRenderer* line, rb::EdgeCollider2D* edge, glm::vec3 p) {
    // A single point is the line's anchor. Moving it would drag the start along, so a second point
    // is added as the free end.
    if (points.size() < 2) {
        AddPointToLine(points, line, edge, p);
    } else {
        points.back() = p;
        if (line && line->PositionCount() > 0) line->SetPosition(line->PositionCount() - 1, p);
        UpdateEdgeCollider(points, edge);
    }
}

void UpdateEdgeCollider(const std::vector<glm::vec3>& points, rb::EdgeCollider2D* edge) {
    if (!edge) return;
    std::vector<glm::vec2> flat;
    flat.reserve(points.size());
    for (const glm::vec3& p : points) flat.emplace_back(p.x, p.y);
    edge->SetPoints(std::move(flat));
}

void Clear(std::vector<glm::vec3>& points, rb::LineRenderer* line, rb::EdgeCollider2D* edge) {
    points.clear();
    if (line) line->SetPositionCount(0);
    if (edge) edge->SetPoints({});
}

bool OnMatchingForm(glm::vec3 at, int matchId) {
    // A collider without a form, or with another number, does not end the search, so overlapping
    // objects cannot hide a match.
    for (rb::Collider2D* c : rb::Physics2D::OverlapPointAll({at.x, at.y}, rb::Physics2D::kAllLayers))
        if (auto* form = c->Owner().GetComponent<ObjectMatchForm>(); form && form->Get_ID() == matchId) return true;
    return false;
}

} // namespace MatchLine
