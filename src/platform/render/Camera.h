#pragma once
// A camera: what part of the world is drawn where on the screen. It stands at
// its object's position and looks along its forward axis (+z unrotated), so a
// camera at z = -10 sees the plane z = 0. Orthographic cameras show
// `orthographicSize` world units from the centre to the top of their view;
// perspective ones a vertical `fieldOfView` in degrees.
//
// Screen points are pixels of the logical screen with the origin at the
// bottom-left corner, y up; a screen point's z is the depth along the
// camera's forward axis. The screen size is the device window size
// (Device::WindowWidth/Height, which the renderer keeps up to date), or the
// portrait 720 x 1280 when nothing set it.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/RenderBackend.h"
#include "platform/scene/Component.h"

namespace rb {

class Camera final : public Component {
    RB_COMPONENT(Camera)
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool clearScreen = true;         // fill the view with backgroundColor before drawing
    glm::vec4 rect{0, 0, 1, 1};      // viewport on the screen: x, y, width, height in 0..1
    float depth = 0;                 // cameras draw from low to high depth
    int cullingMask = -1;            // object layers drawn (bit per layer)

    // The enabled camera tagged "MainCamera" (the first one found), else the
    // first enabled camera, else null.
    static Camera* Main();
    // Enabled cameras of the current world, by depth.
    static std::vector<Camera*> All();
    static glm::ivec2 ScreenSize();

    // A frozen view for one frame's projections.
    struct View {
        glm::vec3 position{0, 0, -10};
        glm::quat rotation{1, 0, 0, 0};
        bool orthographic = true;
        float size = 5;              // orthographic half height
        float tanHalfFov = 0.577f;
        float nearClip = 0.3f;
        ScreenRect viewport;         // screen pixels
        float Aspect() const { return viewport.h > 0 ? viewport.w / viewport.h : 1; }
        // World point to (screen x, screen y, depth).
        glm::vec3 Project(const glm::vec3& world) const;
        glm::vec3 Unproject(const glm::vec3& screen) const;
        // Screen pixels per world unit at a depth.
        float PixelsPerUnit(float depth) const;
    };
    View MakeView() const;
    View MakeView(glm::ivec2 screen) const;

    ScreenRect PixelRect() const;
    float Aspect() const;
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    glm::vec3 ScreenToWorld(const glm::vec3& screenPointAndDepth) const;
    // The world point under a screen point on the plane z = 0 (orthographic
    // cameras: along the view axis; perspective: along the ray).
    glm::vec3 ScreenToWorld(glm::vec2 screenPoint) const;
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;  // unit length
    };
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace rb
