#pragma once
// What the 2D and the 3D physics share: one system per world, found through
// the world's own system list; the static queries work on the system of
// World::Current() and, without one, say so once; each collider knows the
// system it is registered with and its slot in that system's list; a contact
// reaches a side's object and body the same way for triggers and collisions
// (DeliverContact).
//
//   class Physics2D final : public PhysicsSystem<Physics2D, Collider2D> { ... };
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"

namespace rb {

// One side of a contact hears of `other`: every component of the collider's
// object, then of its body's object when that is another one (a parent),
// through `hook` (&Component::OnTriggerEnter2D, OnCollisionExit2D, ...). Hooks
// may add, disable or destroy anything, so each call goes through handles.
template <class Side, class Other>
void DeliverContact(Side* side, Other* otherCollider, void (Component::*hook)(Other&)) {
    auto toObject = [hook](GameObject* targetObject, Other* otherOne) {
        Ref<GameObject> target(targetObject);
        Ref<Other> other(otherOne);
        if (!target || !other || !target->ActiveInHierarchy() || target->IsDestroyed()) return;
        std::vector<Component*> list = target->GetComponents<Component>();
        std::vector<Ref<Component>> components(list.begin(), list.end());
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            if (!target || !other || !target->ActiveInHierarchy() || target->IsDestroyed()) return;
            (c->*hook)(*other);
        }
    };
    GameObject* own = &side->Owner();
    auto* body = side->AttachedRigidbody();
    Ref<GameObject> bodyObject(body && &body->Owner() != own ? &body->Owner() : nullptr);
    toObject(own, otherCollider);
    if (bodyObject) toObject(bodyObject.Get(), otherCollider);
}

template <class Self, class Collider>
class PhysicsSystem : public WorldSystem {
public:
    static Self* Of(const World& world) { return world.FindSystem<Self>(); }

protected:
    // The system of the current world, or null (logged once per process).
    static Self* CurrentOrComplain() {
        World* world = World::CurrentOrNull();
        Self* system = world ? Of(*world) : nullptr;
        static bool told = false;
        if (!system && !told) {
            told = true;
            Log::Error(Self::kModule, std::string("[queries] the current world has no ") + Self::kName +
                                          " system: nothing is hit");
        }
        return system;
    }
    // Takes `c` over from any other system and gives it `slot` here; false
    // when it is registered here already.
    bool Adopt(Collider& c, int slot) {
        Self* self = static_cast<Self*>(this);
        if (c.system_ == self) return false;
        if (c.system_) c.system_->Unregister(c);
        c.system_ = self;
        c.slot_ = slot;
        return true;
    }
    static void Release(Collider& c) {
        c.system_ = nullptr;
        c.slot_ = -1;
    }

    static bool InMask(const Collider& c, int mask) {
        const int layer = c.Layer();
        return layer >= 0 && layer < 32 && ((uint32_t(mask) >> layer) & 1u);
    }
};

} // namespace rb
