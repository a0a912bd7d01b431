#pragma once
// Find-or-create base for a scene component of which one instance is wanted.
// A reference to a component whose object was destroyed reads as empty.
#include "platform/scene/World.h"

template <class T>
class AbstractSingleton : public rb::Component {
public:
    static T* Instance() {
        if (T* live = s_Instance.Get()) return live;
        rb::World& world = rb::World::Current();
        if (T* found = world.FindObjectOfType<T>()) {
            s_Instance = found;
            return found;
        }
        rb::GameObject* object = world.CreateObject(std::string(T::kTypeName));
        s_Instance = object->AddComponent<T>();
        return s_Instance.Get();
    }

protected:
    // Keeps the first live instance; a later duplicate removes its object.
    void OnCreate() override {
        if (T* live = s_Instance.Get(); live && live != this) {
            Owner().GetWorld()->Destroy(&Owner());
            return;
        }
        s_Instance = static_cast<T*>(this);
    }

    static inline rb::Ref<T> s_Instance;
};
