/*
 * Finds the camera size by trial: change the size, measure the view's width in world units,
 * repeat. OnStart does this only when the store holds no size, and otherwise applies the stored
 * one. Each measurement also moves the side markers, so the last one has to be taken at the final
 * size.
 */
#include "navigation/CameraPropertiesCheck.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "core/PrefKeys.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/store/Prefs.h"

void CameraPropertiesCheck::OnStart() {
    rb::Camera* camera = mainCam.Get() ? mainCam.Get() : rb::Camera::Main();
    if (!camera) return;
    auto& prefs = rb::Prefs::Current();
    // Zero means that nothing is stored yet. While a size is stored, changes to targetWidth or
    // minSize have no effect.
    const float stored = prefs.GetFloat(keys::CameraSize);
    if (stored != 0.0f) {
        cameraSize = stored;
        camera->orthographicSize = stored;
        return;
    }
    cameraSize = Fit(*camera);
    prefs.SetFloat(keys::CameraSize, cameraSize);
    camera->orthographicSize = cameraSize;
}

float CameraPropertiesCheck::Width(rb::Camera& camera) {
    const glm::ivec2 screen = rb::Camera::ScreenSize();
    const glm::vec3 left = camera.ScreenToWorld(glm::vec3(0, 0, 10));
    const glm::vec3 right = camera.ScreenToWorld(glm::vec3(float(screen.x), 0, 10));
    if (auto* l = leftSide.Get()) l->SetPosition(left);
    if (auto* r = rightSide.Get()) r->SetPosition(right);
    return glm::distance(left, right);
}

float CameraPropertiesCheck::Fit(rb::Camera& camera) {
    // A reference into the camera: each step changes the live size, which the next Width call then
    // measures.
    float& size = camera.orthographicSize;
    int steps = 0;
    auto more = [&] {
        if (++steps <= kMaxSteps) return true;
        rb::Log::Error("camera", "[CameraPropertiesCheck] the view's width does not follow its size; kept " +
                                     std::to_string(size));
        return false;
    };
    float width = Width(camera);
    if (width < targetWidth) {
        while (width < targetWidth && more()) {
            size += 0.01f;
            width = Width(camera);
        }
        // Steps back to just under the target, unless the step limit ended the loop before the
        // target was reached.
        if (width >= targetWidth) size -= 0.01f;
    } else if (width > targetWidth) {
        while (width > targetWidth && size > 0.01f && more()) {
            size -= 0.01f;
            width = Width(camera);
        }
        if (width <= targetWidth) size += 0.01f;
    }
    size = std::max(size, minSize);
    // The step back or minSize may have changed the size since the last measurement, so the
    // markers are placed again.
    Width(camera);
    return size;
}

void CameraPropertiesCheck::Bind(rb::ComponentTypeBuilder<CameraPropertiesCheck>& type) {
    using C = CameraPropertiesCheck;
    type.Field("mainCam", &C::mainCam)
        .Field("leftSide", &C::leftSide)
        .Field("rightSide", &C::rightSide)
        .Field("targetWidth", &C::targetWidth)
        .Field("minSize", &C::minSize);
}
