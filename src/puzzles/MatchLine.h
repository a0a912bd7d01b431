#pragma once
// The polyline both line-drawing match components draw: its points, the line
// renderer that shows them and the 2D edge collider that follows them (x, y),
// so the line feels the triggers it crosses.
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/LineRenderer.h"

namespace MatchLine {

void AddPointToLine(std::vector<glm::vec3>& points, rb::LineRenderer* line, rb::EdgeCollider2D* edge, glm::vec3 p);
void UpdateEndPoint(std::vector<glm::vec3>& points, rb::LineRenderer* line, rb::EdgeCollider2D* edge, glm::vec3 p);
void UpdateEdgeCollider(const std::vector<glm::vec3>& points, rb::EdgeCollider2D* edge);
void Clear(std::vector<glm::vec3>& points, rb::LineRenderer* line, rb::EdgeCollider2D* edge);

// The matching form under `at` (any layer) carries `matchId`.
bool OnMatchingForm(glm::vec3 at, int matchId);

} // namespace MatchLine
