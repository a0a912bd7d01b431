#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle, in the order the engine calls it:
//   OnCreate      once, when the object is first active in the hierarchy (at
//                 AddComponent, or after a scene's fields are bound, or on the
//                 first activation of an object created inactive)
//   OnEnable      after OnCreate, and each time the component becomes enabled
//                 while its object is active in the hierarchy
//   OnStart       once, at the start of the first frame in which the component
//                 is enabled and active; a component created during a frame
//                 starts in the next frame
//   OnUpdate      every frame while enabled and active (then routines, tweens,
//                 OnLateUpdate, trigger events, rendering, end-of-frame steps)
//   OnDisable     when it stops being enabled-and-active, and before OnDestroy
//   OnDestroy     once, at the end of the frame in which it (or its object)
//                 was destroyed, or when its scene is unloaded
// Pointer calls (OnPointerDown / OnPointerDrag / OnPointerUp) reach components
// of the object whose 2D collider was pressed; trigger calls reach components
// of both objects. OnApplicationPause(true/false) when the app loses or gains
// focus. Deactivating an object stops every delayed sequence of its
// components; disabling a component alone does not.
#include <string_view>
#include <type_traits>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace rb {

template <class T>
class ComponentTypeBuilder;  // ComponentRegistry.h: what a component's static Bind fills in


class GameObject;
class Collider2D;
class Collider3D;
class World;

class Component : public Object {
public:
    ~Component() override;

    GameObject& Owner() const { return *owner_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    virtual std::string_view TypeName() const = 0;

    // Delayed sequences owned by this component; they end with it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Hooks. The defaults do nothing.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(Collider2D&) {}  // solid contacts, physics/Collisions2D.h
    virtual void OnCollisionExit2D(Collider2D&) {}
    virtual void OnTriggerEnter3D(Collider3D&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Which per-frame hooks a type overrides; filled in when it is added, so
    // the frame loop only walks components that have work.
    struct Traits {
        bool update = false;
        bool lateUpdate = false;
    };
    template <class T>
    static constexpr Traits TraitsOf() {
        return {!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>,
                !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>};
    }

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    Traits traits_{};
    bool enabled_ = true;
    bool created_ = false;   // OnCreate ran
    bool running_ = false;   // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    int updateSlot_ = -1;
    int lateSlot_ = -1;
};

// Component types name themselves for the scene files and error messages.
#define RB_COMPONENT(Type) \
public:                    \
    static constexpr std::string_view kTypeName = #Type; \
    std::string_view TypeName() const override { return kTypeName; }

} // namespace rb
