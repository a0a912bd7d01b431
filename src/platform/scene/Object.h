#pragma once
// Identity of engine objects (game objects and components) and the handles
// that notice their death.
//
// Every Object gets a slot in one process-wide table; a slot's generation is
// bumped when the object is really deleted (at the end of the frame in which
// it was destroyed). A Ref<T> keeps the pointer and the id it saw, and reads as
// empty once the generation moved on: what outlives a frame (a tween, a
// delayed sequence, a class-wide `instance`) holds a Ref, never a raw pointer.
#include <cassert>
#include <cstdint>
#include <type_traits>

#include "platform/scene/Check.h"

namespace rb {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = never a live object
    bool operator==(const ObjectId&) const = default;
};

class ObjectTable {
public:
    static ObjectId Acquire();
    static void Release(ObjectId id);
    static bool Alive(ObjectId id);
    static uint32_t LiveCount();
};

class Object {
public:
    Object() : id_(ObjectTable::Acquire()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectTable::Release(id_); }

    ObjectId Id() const { return id_; }

private:
    ObjectId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), id_(object ? object->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return ptr_ && ObjectTable::Alive(id_) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = Get();
        RB_REQUIRE(p, "scene", "Ref", "dereferencing a Ref to a destroyed object; test it first or use Get()");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { ptr_ = nullptr; id_ = {}; }

private:
    T* ptr_ = nullptr;
    ObjectId id_{};
};

} // namespace rb
