/*
 * Limits a camera's viewport to the full-width area from the bottom of the screen up to the y of a
 * ceiling object's screen rect.
 */
#include "platform/render/ViewportBelow.h"

#include <algorithm>

#include "platform/render/Canvas.h"

namespace rb {

void ViewportBelow::Apply() {
    Camera* target = camera ? camera.Get() : Owner().GetComponent<Camera>();
    if (!target) return;
    const glm::ivec2 screen = Camera::ScreenSize();
    float top = 1;
    if (const GameObject* band = ceiling.Get(); band && screen.y > 0) {
        const ScreenRect r = Canvas::ScreenRectOf(*band);
        // A y of 900 on a 1200 pixel screen gives 0.75; with no usable band, top stays 1.
        if (!r.Empty()) top = std::clamp(r.y / float(screen.y), 0.f, 1.f);
    }
    const glm::vec4 want{0, 0, 1, top};
    if (target->rect != want) target->rect = want;
}

} // namespace rb
