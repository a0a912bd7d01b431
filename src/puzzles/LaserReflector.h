#pragma once
// A mirror of the laser levels (its 3D box collider tagged "Reflector"). Dark
// until a beam reaches it (OpenRay); while lit it casts its own beam every
// frame from the hit point along the reflected direction, drawn by the line
// renderer on its object: to the first collider, or 100 units on. When it
// goes dark (CloseRay) the mirror it fed goes dark in the next frame.
//
// The player drags it by a 2D collider on the same object, at the depth it
// had on the screen, keeping the grab point; not while
// GameManager.OntouchFalse (a slot has caught a mirror). Start clears that
// flag. A mirror let go where a finger cannot take it again (off the screen,
// under the top bar: FingerReach) slides back to where it was picked up.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Object.h"

class LaserReflector : public rb::Component {
    RB_COMPONENT(LaserReflector)
public:
    static constexpr float kMissLength = 100;

    glm::vec3 screenPoint{0, 0, 0};  // own position on the screen at press
    glm::vec3 offset{0, 0, 0};       // own position minus the pointer point at press
    glm::vec3 pickedAt{0, 0, 0};     // own position at press
    float rotationSpeed = 0.2f;      // not used
    glm::vec3 position{0, 0, 0};     // where the outgoing beam starts
    glm::vec3 direction{0, 0, 0};    // where it goes
    rb::Ref<rb::LineRenderer> lr;    // set on start
    bool isOpen = false;             // a beam reaches this mirror
    bool IcheckForCompleteGame = false;  // not used by the mirror
    rb::Ref<rb::GameObject> tempReflector;

    void OpenRay(glm::vec3 pos, glm::vec3 dir);
    void CloseRay();

    static void Bind(rb::ComponentTypeBuilder<LaserReflector>& type);

    void OnStart() override;
    void OnUpdate() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

private:
    glm::vec3 PointerAtDepth() const;
};
