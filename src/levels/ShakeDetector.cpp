/*
 * Polls the accelerometer each frame and, on a strong enough reading, activates one object and
 * enables one collider.
 */
#include "levels/ShakeDetector.h"

#include <glm/glm.hpp>

#include "platform/input/Input.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/ComponentRegistry.h"

// Squared once so that OnUpdate needs no square root; a threshold changed after start has no
// effect until this runs again.
void ShakeDetector::OnStart() { sqrShakeDetectionThreshold = shakeDetectionThreshold * shakeDetectionThreshold; }

void ShakeDetector::OnUpdate() {
    timeSinceLastShake += rb::Time::Delta();
    glm::vec3 a = rb::Input::Acceleration();
    // With a threshold of 2 the limit is 4: a reading of (0, 0, 1) gives 1 and is ignored, while
    // (2, 1, 0) gives 5 and counts. A reading rejected for coming too soon does not restart the
    // interval.
    if (glm::dot(a, a) < sqrShakeDetectionThreshold || timeSinceLastShake < minShakeInterval) return;
    timeSinceLastShake = 0;
    if (auto* o = Obj.Get()) o->SetActive(true);
    if (auto* s = Stone.Get()) s->SetEnabled(true);
    rb::Log::Debug("ShakeDetector", "Shake detected!");
}

void ShakeDetector::Bind(rb::ComponentTypeBuilder<ShakeDetector>& type) {
    // --- shake and cut ---
    type.Field("shakeDetectionThreshold", &ShakeDetector::shakeDetectionThreshold)
        .Field("minShakeInterval", &ShakeDetector::minShakeInterval)
        .Field("Obj", &ShakeDetector::Obj)
        .Field("Stone", &ShakeDetector::Stone);
}
