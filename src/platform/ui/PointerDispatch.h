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
//
// The frame's press: after step 3 the dispatch publishes one record of what
// the pointer did this frame (PressRecord, read through Press()). Game code
// that reads the pointer itself reads that record, never Input, the camera
// or its own collider again, so every reader agrees on one press: the
// point, whether the UI or an overlay took it, and the one object it hit,
// the topmost, which is the one the player sees.
#include <glm/glm.hpp>

#include "platform/scene/Object.h"
#include "platform/scene/World.h"
#include "platform/ui/UiEvents.h"

namespace rb {

// What the pointer (the mouse's primary button or the first finger) did in
// this frame, as the dispatch saw it. Read-only outside the dispatch; between
// frames it keeps the last frame's values.
struct PressRecord {
    bool down = false;   // went down in this frame
    bool held = false;   // is down (also in the frame it went down)
    bool up = false;     // came up in this frame
    // The UI or a screen overlay has this press, from its down frame to its
    // up frame: the world leaves it alone.
    bool taken = false;
    glm::vec2 screen{0, 0};    // the pointer now, screen pixels (bottom-left origin)
    glm::vec2 delta{0, 0};     // its movement since the last frame
    // `screen` through the main camera onto the plane z = 0; without a camera
    // the screen point itself (z = 0).
    glm::vec3 world{0, 0, 0};
    // The object of the topmost collider under the press when it went down
    // (null when taken or over nothing), kept until its up frame; null when
    // it has been destroyed since.
    Ref<GameObject> hit;

    GameObject* Hit() const { return hit.Get(); }
    // The press went down in this frame and belongs to the world.
    bool DownOnWorld() const { return down && !taken; }
    // ... and hit `object` first: the player tapped what they see there.
    bool DownOn(const GameObject& object) const { return DownOnWorld() && hit.Get() == &object; }
};

class PointerDispatch final : public WorldSystem {
public:
    explicit PointerDispatch(World& world);  // adds itself to the world
    ~PointerDispatch() override;             // and takes itself out
    PointerDispatch(const PointerDispatch&) = delete;
    PointerDispatch& operator=(const PointerDispatch&) = delete;

    // The dispatch of a world, or null.
    static PointerDispatch* Of(const World& world);

    // The frame's press of the current world's dispatch; a record of nothing
    // (no press, not taken) without a current world or a dispatch.
    static const PressRecord& Press();
    const PressRecord& Record() const { return record_; }

    // The object of the topmost collider under a screen point (through the
    // main camera), or null.
    static GameObject* PickAt(World& world, glm::vec2 screen);

    GameObject* Pressed() const { return pressed_.Get(); }
    // The current press belongs to the ad overlay or the UI, not the world:
    // components that read the pointer themselves leave it alone.
    bool PressTaken() const { return pressTaken_; }
    // PressTaken of the current world's dispatch; false without one.
    static bool CurrentPressTaken() { return Press().taken; }
    UiEvents& Ui() { return ui_; }

    void BeforeUpdate(World& world) override;
    void OnSceneUnloaded(World& world) override;

private:
    World& world_;
    UiEvents ui_;
    Ref<GameObject> pressed_;
    bool overlayTookPress_ = false;
    bool pressTaken_ = false;  // this frame's PressTaken
    PressRecord record_;

    void Publish();
};

} // namespace rb
