#pragma once
// How one bound field of a component travels from a scene file to a live
// component, and from a live component to its clone.
//
//   compile   FieldCodec<V>::Parse reads the JSON value once into a Prepared
//             value (numbers, strings, colours decoded; references checked
//             against the file's tree and turned into node indices)
//   bind      FieldCodec<V>::Apply copies the prepared value into the member
//             of a new component (references become live Refs)
//   clone     FieldCodec<V>::Copy copies a member from one live component to
//             its clone (references into the cloned tree go to the clones)
//
// Supported member types: bool, int, float, double, std::string, glm::vec2/3/4,
// rb::Sprite, registered enums, Ref<GameObject>, Ref<C> for any component type
// (or base of one), MethodCall, and std::vector of any of these.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Sprite.h"

namespace rb {

class ComponentRegistry;
class ComponentType;
class MethodBinding;

// --- method calls (button click bindings and the like) ---------------------------

// Component: a reference to a component of the scene ("arg": "@Path"), of the
// type the operation takes; the operation gets null when it is gone.
enum class MethodArgKind { None, Bool, Int, Float, String, Component };
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Component>>;

// A bound operation on a live component, as a scene names it:
// {"target": "@Path", "method": "Type.Name", "arg": 4}. The target defaults to
// the object holding the field; it takes the first component of the method's
// type there.
struct MethodCall {
    Ref<Component> target;
    const MethodBinding* method = nullptr;
    MethodArg arg;

    // False (after logging) when the target is gone or there is no method.
    bool Invoke() const;
    explicit operator bool() const { return method != nullptr; }
};

// --- compile side ----------------------------------------------------------------

// A reference after compiling: the node of the instantiated tree (relative to
// the file it was written in) and, for a component reference, the index of
// the component on that node. node < 0: an empty reference.
struct RefSlot {
    int node = -1;
    int component = -1;
};

// What a reference must point at.
struct RefTarget {
    bool object = true;                         // Ref<GameObject>
    bool (*isA)(const Component&) = nullptr;    // component references
    std::string_view typeName;                  // for messages
};

struct PreparedMethodCall {
    RefSlot target;
    const MethodBinding* method = nullptr;
    MethodArg arg;
    RefSlot argRef;  // the argument of a Component-kind operation
};

// Where a reader reports errors and leaves references to resolve. The scene
// compiler implements it.
class FieldSink {
public:
    virtual ~FieldSink() = default;
    // Records the first error only; later ones are ignored.
    virtual void Fail(const std::string& jsonPath, const std::string& message) = 0;
    // The slot is filled in once the whole file's tree is known; it must stay
    // at its address until the compile ends.
    virtual void AddReference(RefSlot& slot, std::string_view text, const RefTarget& target,
                              const std::string& jsonPath) = 0;
    virtual void AddMethodCall(PreparedMethodCall& call, std::string_view targetText,
                               const std::string& jsonPath) = 0;
    virtual const ComponentRegistry& Registry() const = 0;
    // A sprite named by a field of the entry being read.
    virtual void AddSprite(const std::string& id) { (void)id; }
};

// One JSON value being read, with its JSON path for messages.
class FieldReader {
public:
    FieldReader(const nlohmann::ordered_json& value, FieldSink& sink, std::string jsonPath)
        : value_(&value), sink_(&sink), path_(std::move(jsonPath)) {}

    const std::string& Path() const { return path_; }
    // Reports "<path>: <message>" and returns false.
    bool Fail(const std::string& message) const;
    // "expected <what>, got <the value>" and false.
    bool Expected(std::string_view what) const;

    bool IsArray() const;
    size_t Size() const;
    FieldReader Element(size_t i) const;

    bool Read(bool& out) const;
    bool Read(int& out) const;
    bool Read(float& out) const;
    bool Read(double& out) const;
    bool Read(std::string& out) const;
    bool Read(glm::vec2& out) const;
    bool Read(glm::vec3& out) const;
    bool Read(glm::vec4& out) const;  // [r,g,b], [r,g,b,a], "#RRGGBB", "#RRGGBBAA"
    bool Read(Sprite& out) const;
    bool ReadEnum(std::type_index type, int64_t& out) const;
    bool ReadRef(RefSlot& out, const RefTarget& target) const;
    bool ReadMethodCall(PreparedMethodCall& out) const;

    const nlohmann::ordered_json& Json() const { return *value_; }
    FieldSink& Sink() const { return *sink_; }

private:
    const nlohmann::ordered_json* value_;
    FieldSink* sink_;
    std::string path_;
};

// --- bind and clone side ---------------------------------------------------------

// The objects of one instantiation, in the order of the compiled tree.
struct BindContext {
    GameObject* const* nodes = nullptr;
    int base = 0;  // where the file the reference was written in starts

    // Nodes not made (yet: on-demand content) read as null and are noted in `missed`.
    std::vector<int>* missed = nullptr;

    GameObject* ObjectAt(const RefSlot& s) const {
        if (s.node < 0) return nullptr;
        GameObject* o = nodes[base + s.node];
        if (!o && missed) missed->push_back(base + s.node);
        return o;
    }
    Component* ComponentAt(const RefSlot& s) const {
        GameObject* o = ObjectAt(s);
        return o && s.component >= 0 ? o->Components()[size_t(s.component)].get() : nullptr;
    }
};

// Original -> clone, for the objects and components of a cloned tree.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    // The clone of an object inside the cloned tree, or the object itself.
    virtual Object* Map(Object* original) const = 0;
    template <class T>
    T* MapAs(T* original) const {
        return original ? static_cast<T*>(Map(original)) : nullptr;
    }
};

// --- the codecs ------------------------------------------------------------------

template <class T>
bool IsComponentOf(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

template <class T, class = void>
struct HasTypeName : std::false_type {};
template <class T>
struct HasTypeName<T, std::void_t<decltype(T::kTypeName)>> : std::true_type {};

// "Graphic" for rb::Graphic: a readable name for types without kTypeName.
std::string_view ReadableTypeName(const std::type_info& type);

template <class T>
std::string_view ComponentTypeNameOf() {
    if constexpr (HasTypeName<T>::value) return T::kTypeName;
    else return ReadableTypeName(typeid(T));
}

// Plain values: the prepared value is the value itself.
template <class V, class = void>
struct FieldCodec {
    using Prepared = V;
    static bool Parse(const FieldReader& r, Prepared& out) { return r.Read(out); }
    static void Apply(V& field, const Prepared& p, const BindContext&) { field = p; }
    static void Copy(V& to, const V& from, const CloneMap&) { to = from; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Prepared = E;
    static bool Parse(const FieldReader& r, Prepared& out) {
        int64_t v = 0;
        if (!r.ReadEnum(std::type_index(typeid(E)), v)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static void Apply(E& field, const Prepared& p, const BindContext&) { field = p; }
    static void Copy(E& to, const E& from, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    using Prepared = RefSlot;
    static bool Parse(const FieldReader& r, Prepared& out) { return r.ReadRef(out, RefTarget{true, nullptr, "GameObject"}); }
    static void Apply(Ref<GameObject>& field, const Prepared& p, const BindContext& ctx) { field = ctx.ObjectAt(p); }
    static void Copy(Ref<GameObject>& to, const Ref<GameObject>& from, const CloneMap& map) {
        to = map.MapAs(from.Get());
    }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    using Prepared = RefSlot;
    static bool Parse(const FieldReader& r, Prepared& out) {
        return r.ReadRef(out, RefTarget{false, &IsComponentOf<C>, ComponentTypeNameOf<C>()});
    }
    static void Apply(Ref<C>& field, const Prepared& p, const BindContext& ctx) {
        field = static_cast<C*>(ctx.ComponentAt(p));
    }
    static void Copy(Ref<C>& to, const Ref<C>& from, const CloneMap& map) {
        C* original = from.Get();
        to = original ? static_cast<C*>(static_cast<Component*>(map.Map(static_cast<Component*>(original)))) : nullptr;
    }
};

template <>
struct FieldCodec<MethodCall> {
    using Prepared = PreparedMethodCall;
    static bool Parse(const FieldReader& r, Prepared& out) { return r.ReadMethodCall(out); }
    static void Apply(MethodCall& field, const Prepared& p, const BindContext& ctx) {
        field.target = ctx.ComponentAt(p.target);
        field.method = p.method;
        field.arg = p.arg;
        if (std::holds_alternative<Ref<Component>>(p.arg)) field.arg = Ref<Component>(ctx.ComponentAt(p.argRef));
    }
    static void Copy(MethodCall& to, const MethodCall& from, const CloneMap& map) {
        to.target = map.MapAs(from.target.Get());
        to.method = from.method;
        to.arg = from.arg;
        if (auto* ref = std::get_if<Ref<Component>>(&from.arg)) to.arg = Ref<Component>(map.MapAs(ref->Get()));
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    using Element = FieldCodec<V>;
    struct Item {  // boxed, so a vector of bools holds real bools
        typename Element::Prepared value{};
    };
    using Prepared = std::vector<Item>;
    static bool Parse(const FieldReader& r, Prepared& out) {
        if (!r.IsArray()) return r.Expected("an array");
        out.resize(r.Size());  // sized first: reference slots keep their address
        for (size_t i = 0; i < out.size(); ++i)
            if (!Element::Parse(r.Element(i), out[i].value)) return false;
        return true;
    }
    static void Apply(std::vector<V>& field, const Prepared& p, const BindContext& ctx) {
        field.clear();
        field.reserve(p.size());
        for (const auto& item : p) {
            V v{};
            Element::Apply(v, item.value, ctx);
            field.push_back(std::move(v));
        }
    }
    static void Copy(std::vector<V>& to, const std::vector<V>& from, const CloneMap& map) {
        to.clear();
        to.reserve(from.size());
        for (size_t i = 0; i < from.size(); ++i) {
            V v{};
            Element::Copy(v, from[i], map);
            to.push_back(std::move(v));
        }
    }
};

} // namespace rb
