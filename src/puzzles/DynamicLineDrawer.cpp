/*
 * Collects the positions of touched objects and redraws the whole path after each contact.
 */
#include "puzzles/DynamicLineDrawer.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

void DynamicLineDrawer::OnStart() {
    if (auto* line = lineRenderer.Get()) line->SetPositionCount(0);
}

void DynamicLineDrawer::OnTriggerEnter2D(rb::Collider2D& other) { AddPoint(other.Owner().Position()); }

void DynamicLineDrawer::AddPoint(glm::vec3 newPoint) {
    linePoints.push_back(newPoint);
    // Sends the full list, so the renderer matches linePoints whatever it held before; without a
    // renderer the points are still kept.
    if (auto* line = lineRenderer.Get()) line->SetPositions(linePoints);
}

void DynamicLineDrawer::Bind(rb::ComponentTypeBuilder<DynamicLineDrawer>& type) {
    type.Field("lineRenderer", &DynamicLineDrawer::lineRenderer);
}
