/*
 * Keeps a list of enabled cameras and converts between world and screen points. OnEnable and
 * OnDisable maintain the list, which Main and All filter down to the current world. The
 * conversions first build a View, a snapshot of the object's pose, lens and pixel viewport, and
 * then work on that alone. Each Camera-level call builds a new View, so code converting many
 * points can make one and reuse it.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"

namespace rb {
namespace {

// Non-owning pointers in the order the cameras were enabled.
std::vector<Camera*>& Tracked() {
    static std::vector<Camera*> cameras;
    return cameras;
}

bool InCurrentWorld(const Camera* c) { return c->Owner().GetWorld() == World::CurrentOrNull(); }

} // namespace

void Camera::OnEnable() { Tracked().push_back(this); }
void Camera::OnDisable() { std::erase(Tracked(), this); }

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Tracked()) {
        if (!InCurrentWorld(c)) continue;
        if (c->Owner().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::All() {
    std::vector<Camera*> out;
    for (Camera* c : Tracked())
        if (InCurrentWorld(c)) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::ivec2 Camera::ScreenSize() {
    const int w = Device::WindowWidth(), h = Device::WindowHeight();
    return w > 0 && h > 0 ? glm::ivec2(w, h) : glm::ivec2(720, 1280);
}

Camera::View Camera::MakeView() const { return MakeView(ScreenSize()); }

Camera::View Camera::MakeView(glm::ivec2 screen) const {
    View v;
    v.position = Owner().Position();
    v.rotation = glm::normalize(Owner().Rotation());
    v.orthographic = orthographic;
    v.size = orthographicSize;
    // The clamp keeps the tangent positive and finite; 60 degrees gives tan(30°), about 0.577.
    v.tanHalfFov = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.f)) * 0.5f);
    v.nearClip = nearClipPlane;
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0), glm::vec4(1));
    // The far edges are capped at the screen border: x 0.75 with width 0.5 ends at 1, so on a 720
    // pixel screen the viewport starts at 540 and is 180 wide.
    const float x0 = r.x, y0 = r.y, x1 = std::min(1.f, r.x + r.z), y1 = std::min(1.f, r.y + r.w);
    v.viewport = {x0 * float(screen.x), y0 * float(screen.y), (x1 - x0) * float(screen.x), (y1 - y0) * float(screen.y)};
    return v;
}

glm::vec3 Camera::View::Project(const glm::vec3& world) const {
    const glm::vec3 c = glm::inverse(rotation) * (world - position);
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {c.x / (size * Aspect()), c.y / size};
    } else {
        // Avoids dividing by zero in the camera's own plane. Larger negative depths keep their
        // sign, so points behind the camera come out mirrored.
        const float d = std::fabs(c.z) > 1e-6f ? c.z : 1e-6f;
        ndc = {c.x / (d * tanHalfFov * Aspect()), c.y / (d * tanHalfFov)};
    }
    // z stays the plain camera-space depth, which Unproject needs to reverse the mapping.
    return {viewport.x + (ndc.x + 1) * 0.5f * viewport.w, viewport.y + (ndc.y + 1) * 0.5f * viewport.h, c.z};
}

glm::vec3 Camera::View::Unproject(const glm::vec3& s) const {
    // A viewport without width or height maps to its centre instead of dividing by zero.
    const glm::vec2 ndc{viewport.w > 0 ? (s.x - viewport.x) / viewport.w * 2 - 1 : 0,
                        viewport.h > 0 ? (s.y - viewport.y) / viewport.h * 2 - 1 : 0};
    glm::vec3 c;
    if (orthographic) c = {ndc.x * size * Aspect(), ndc.y * size, s.z};
    else c = {ndc.x * s.z * tanHalfFov * Aspect(), ndc.y * s.z * tanHalfFov, s.z};
    return position + rotation * c;
}

float Camera::View::PixelsPerUnit(float depth) const {
    // A 1280 pixel high viewport with size 5 gives 128 pixels per unit.
    if (orthographic) return size > 0 ? viewport.h / (2 * size) : 0;
    const float d = std::max(depth, 1e-4f);
    return viewport.h / (2 * d * tanHalfFov);
}

ScreenRect Camera::PixelRect() const { return MakeView().viewport; }
float Camera::Aspect() const { return MakeView().Aspect(); }
glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const { return MakeView().Project(world); }
glm::vec3 Camera::ScreenToWorld(const glm::vec3& screen) const { return MakeView().Unproject(screen); }

Camera::Ray Camera::ScreenPointToRay(glm::vec2 p) const {
    const View v = MakeView();
    if (v.orthographic) {
        return {v.Unproject({p.x, p.y, 0}), v.rotation * glm::vec3(0, 0, 1)};
    }
    // Any positive depth gives the same direction; 1 is enough.
    const glm::vec3 far = v.Unproject({p.x, p.y, 1});
    return {v.position, glm::normalize(far - v.position)};
}

glm::vec3 Camera::ScreenToWorld(glm::vec2 p) const {
    const Ray ray = ScreenPointToRay(p);
    // A ray parallel to the plane z = 0 never meets it, so its origin is projected onto the plane.
    if (std::fabs(ray.direction.z) < 1e-6f) return {ray.origin.x, ray.origin.y, 0};
    // From z = -10 with direction z = 1, t is 10.
    const float t = -ray.origin.z / ray.direction.z;
    glm::vec3 hit = ray.origin + ray.direction * t;
    // Removes the rounding error left in z.
    hit.z = 0;
    return hit;
}

} // namespace rb
