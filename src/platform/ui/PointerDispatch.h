#pragma once
// The input frame and the engine's pointer calls, at the start of every frame
// (WorldSystem::BeforeUpdate, before any OnUpdate):
//   1. Input::BeginFrame turns the queued events into this frame's state;
//      a press that a screen overlay takes (ScreenOverlay::TakesPress: the ad
//      SDK's screens and banners) goes there and no further, until its release;
//   2. the UI gets the pointer first (UiEvents): a press over a raycast
//      target of the UI belongs to the UI, and the world hears nothing of it;
//      for a press taken in 1 or 2, PressTaken() is true from its down
//      frame to its up frame, so code polling the pointer skips it;
//   3. otherwise a press picks the topmost 2D collider under the pointer and
//      calls OnPointerDown on every active, enabled component of its object;
//      in every later frame while the pointer is held, OnPointerDrag on that
//      object; when it comes up, wherever that is, OnPointerUp on it.
//
// Topmost: the object drawn on top — the highest sorting layer of what draws
// it (its SpriteRenderer or other world drawable: on its own object, else the
// first in its children; none counts as the Default layer, order 0), then the
// highest order in the layer, then the nearest to the camera (lowest world
// z), then the latest in the hierarchy.
// Colliders on "Ignore Raycast" are not pressed.
#include "platform/scene/Object.h"
#include "platform/scene/World.h"
#include "platform/ui/UiEvents.h"

namespace rb {

class PointerDispatch final : public WorldSystem {
public:
    explicit PointerDispatch(World& world);  // adds itself to the world
    ~PointerDispatch() override;             // and takes itself out
    PointerDispatch(const PointerDispatch&) = delete;
    PointerDispatch& operator=(const PointerDispatch&) = delete;

    // The dispatch of a world, or null.
    static PointerDispatch* Of(const World& world);

    // The object of the topmost collider under a screen point (through the
    // main camera), or null.
    static GameObject* PickAt(World& world, glm::vec2 screen);

    GameObject* Pressed() const { return pressed_.Get(); }
    // The current press belongs to the ad overlay or the UI, not the world:
    // components that read the pointer themselves leave it alone.
    bool PressTaken() const { return pressTaken_; }
    // PressTaken of the current world's dispatch; false without one.
    static bool CurrentPressTaken();
    UiEvents& Ui() { return ui_; }

    void BeforeUpdate(World& world) override;
    void OnSceneUnloaded(World& world) override;

private:
    World& world_;
    UiEvents ui_;
    Ref<GameObject> pressed_;
    bool overlayTookPress_ = false;
    bool pressTaken_ = false;  // this frame's PressTaken
};

} // namespace rb
