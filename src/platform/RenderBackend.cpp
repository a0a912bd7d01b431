/*
 * Fits a logical screen into an output of another shape and converts points between them; their y
 * axes run in opposite directions.
 */
#include "platform/RenderBackend.h"

#include <algorithm>

namespace rb {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Separate rectangles give size 0, not a negative one: spans 0 to 10 and 20 to 25 give x0 20,
    // x1 10 and width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Letterbox Letterbox::Fit(glm::vec2 logical, glm::vec2 output) {
    Letterbox box;
    box.logical = logical;
    if (logical.x <= 0 || logical.y <= 0 || output.x <= 0 || output.y <= 0) return box;
    // The smaller ratio makes both sides fit: 1080x1920 in 1920x1920 gives scale 1 and offset
    // (420, 0).
    box.scale = std::min(output.x / logical.x, output.y / logical.y);
    box.offset = (output - logical * box.scale) * 0.5f;
    return box;
}

glm::vec2 Letterbox::OutputToScreen(glm::vec2 p) const {
    const glm::vec2 local = (p - offset) / scale;  // y down from the screen's top
    return {local.x, logical.y - local.y};
}

glm::vec2 Letterbox::ScreenToOutput(glm::vec2 s) const {
    return glm::vec2(s.x, logical.y - s.y) * scale + offset;
}

} // namespace rb
