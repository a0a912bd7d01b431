#pragma once
// Gives a camera the part of the screen below a UI object: its viewport runs
// the full width of the screen, from the bottom edge up to the bottom edge of
// `ceiling`'s rect (a band at the top of the screen, such as the text that
// belongs above the picture). A camera fitted to that viewport (its size
// chosen for its aspect) then never draws under the band, on any screen.
//
// It sets the viewport when it is created, so the camera's own start already
// sees it, and again every frame, so a resized screen or a changed safe area
// is followed. Without a ceiling, or with one under no active canvas, the
// camera keeps the whole screen.
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace rb {

class ViewportBelow final : public Component {
    RB_COMPONENT(ViewportBelow)
public:
    Ref<Camera> camera;        // empty: the camera of its own object
    Ref<GameObject> ceiling;   // a UI object

    void OnCreate() override { Apply(); }
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }
    // Sets the camera's viewport now.
    void Apply();
};

} // namespace rb
