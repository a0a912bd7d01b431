#pragma once
// The press, drag and release core of the draggable level objects.
//
// A draggable object carries a 2D box collider (it receives the pointer), a
// sprite renderer and one member of the family, which derives from this
// class. The core does the part every member shares:
//
//   press    (gate) -> DownPress -> OnPicked() -> sorting layer "Drag" ->
//            isDragging, offset, initialPosition -> scale pulse
//   drag     (gate) -> while isDragging: follow the pointer in x and y, the
//            grab point kept, own depth unchanged
//   release  (gate; isDragging stays set when it refuses) -> isDragging off ->
//            OnLetGo() -> DropTest() -> sorting layer "Default" ->
//            scale pulse unless the drop runs its own -> AfterDrop() ->
//            reach check
//
// The gate is GameManager.Tapped for the gated members, a member's own latch
// for the one-shot ones (InputBlocked). The sound and the sorting layers are
// switched on per member by its Style. The drop test asks the physics system
// for the colliders under a box the size of the object's local scale (not its
// sprite), so a pulse still running at release tests with the scale of that
// moment.
//
// Reach check: once the tweens the drop started on the object have run out
// (at most kSettleSeconds), an object that is still draggable but lies off
// the screen or under the UI (where a press would not reach it) goes back to
// where it was picked up. Members that return their objects themselves never
// get that far; it catches the ones that keep an object where it was dropped.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/FingerReach.h"
#include "platform/scene/Component.h"

namespace rb {
class BoxCollider2D;
class Collider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
} // namespace rb

class DragCore : public rb::Component {
public:
    // --- shared fields, in the family's order ---
    glm::vec3 offset{0, 0, 0};           // own position minus the pointer point at press
    glm::vec3 initialPosition{0, 0, 0};  // own position at press
    bool isDragging = false;
    float StaringScale = 1;              // rest scale; every pulse ends here
    float EndingScale = 1;               // peak of the pulse
    std::string ObjIdentity;             // tag of the right target

    // Binds the shared fields above; every member's Bind starts with it.
    template <class T>
    static void BindDragFields(rb::ComponentTypeBuilder<T>& type) {
        type.Field("offset", &T::offset)
            .Field("initialPosition", &T::initialPosition)
            .Field("isDragging", &T::isDragging)
            .Field("StaringScale", &T::StaringScale)
            .Field("EndingScale", &T::EndingScale)
            .Field("ObjIdentity", &T::ObjIdentity);
    }

    // The pointer's point on the plane z = 0, through the main camera.
    glm::vec3 GetMouseWorldPosition() const { return PointerWorldPoint(); }
    static glm::vec3 PointerWorldPoint();

    // --- helpers the members and the detectors that catch them share ---
    static void PlayDownPress();
    static void PlayLevelCompleteClip();  // one of SoundManager.LevelComplete, at random
    // Moves an effect to a point (and plays it when asked).
    static void PlaceEffect(rb::ParticleSystem* effect, glm::vec3 at, bool play);
    // Moves the controller's tick mark to (x, y, 0) without showing it.
    static void PlaceTick(glm::vec3 at);
    static void ShowTick(bool on);
    static void SetTint(rb::GameObject& object, glm::vec4 color);
    static void DisableBox(rb::GameObject& object);

    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

    static constexpr float kPulseHalf = 0.1f;  // seconds up, seconds back
    static constexpr float kSettleSeconds = 2;   // the reach check's longest wait
    static constexpr float kReachMargin = FingerReach::kMargin;  // screen pixels kept clear of the edges
    // The object's centre can be pressed: on the screen, inset by
    // kReachMargin, and not under a UI target (FingerReach).
    bool InReach() const;

protected:
    struct Style {
        bool gated = false;          // ignores input while GameManager.Tapped
        bool pressSound = false;     // DownPress on press
        bool sortingLayers = false;  // "Drag" while held, "Default" after
    };
    explicit DragCore(Style style) : style_(style) {}

    // --- where the members differ ---
    virtual bool InputBlocked() const;  // default: gated and Tapped
    virtual void OnPicked() {}          // press, after the sound
    virtual void OnLetGo() {}           // release, before the drop test
    // The member's CheckCollision. True when the drop started a pulse of its
    // own, so the release leaves it out.
    virtual bool DropTest() = 0;
    virtual void AfterDrop() {}         // return tween and wrong report

    // --- helpers the members share ---
    void StartPulse();
    // Colliders of other objects under the drop box, in query order.
    std::vector<rb::Collider2D*> DropOverlaps() const;
    // The first of `hits` tagged ObjIdentity, or null. One drop counts once:
    // where it lies over two right targets, this one decides.
    rb::GameObject* FirstRightTarget(const std::vector<rb::Collider2D*>& hits) const;
    void TweenBack(float seconds);  // position to initialPosition

    // --- the steps of a right drop that members share ---
    // Snap: the object sits on the target and takes no more presses.
    void SnapOnto(rb::GameObject& target);
    // Count: adds `step` to a level handler's counter; true when that makes
    // it reach `goal` (the drop that wins).
    static bool Count(int& counter, int step, int goal);
    // Celebrate: a level-complete clip and `effect` played where the object is.
    void Celebrate(rb::ParticleSystem* effect);
    // Hide into the target: the target shows in full colour, the object fades
    // out of sight and shrinks away in `seconds`; neither takes presses.
    void HideInto(rb::GameObject& target, float seconds);
    void SetSortingLayer(std::string_view layer);
    rb::SpriteRenderer* Renderer() const;
    rb::BoxCollider2D* Box() const;

private:
    void KeepInReach();
    Style style_;
};

// The members whose drop test is their CheckCollision and whose `ischeck`
// says that a right drop happened: gated by GameManager.Tapped, DownPress on
// press, sorting layer "Drag" while held.
class CheckedDrag : public DragCore {
public:
    bool ischeck = false;  // a right drop happened (never cleared)

    virtual void CheckCollision() = 0;

protected:
    CheckedDrag() : DragCore({.gated = true, .pressSound = true, .sortingLayers = true}) {}
    bool DropTest() override {
        CheckCollision();
        return false;
    }
};
