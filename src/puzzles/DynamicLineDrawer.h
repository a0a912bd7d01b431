#pragma once
// A path that grows by one point each time this object's 2D trigger touches
// another collider: the new point is the touched object's position. Contacts
// are not filtered, so touching the same object again adds it again. On start
// the line is emptied.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/render/LineRenderer.h"

class DynamicLineDrawer : public rb::Component {
    RB_COMPONENT(DynamicLineDrawer)
public:
    // --- from the scene ---
    rb::Ref<rb::LineRenderer> lineRenderer;

    static void Bind(rb::ComponentTypeBuilder<DynamicLineDrawer>& type);

    // --- kept by the component ---
    std::vector<glm::vec3> linePoints;

    void OnStart() override;
    void OnTriggerEnter2D(rb::Collider2D& other) override;

    void AddPoint(glm::vec3 newPoint);
};
