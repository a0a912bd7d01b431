#pragma once
// The component types scene files can name: type name -> factory, bound
// fields, callable operations. Each module registers its types once at
// start-up (a free `RegisterXxxComponents(ComponentRegistry&)`, one line a
// type: the lists stay explicit, since self-registering statics would be
// dropped by the linker from a static library), and a component binds its
// own fields beside its code, in a static Bind of its own file:
//
//   class Spinner : public rb::Component {            // Spinner.h
//       ...
//       static void Bind(rb::ComponentTypeBuilder<Spinner>& type);
//   };
//   void Spinner::Bind(rb::ComponentTypeBuilder<Spinner>& type) {   // Spinner.cpp
//       type.Field("speed", &Spinner::speed).Method("Stop", &Spinner::Stop);
//   }
//   reg.Register<Spinner>();                           // calls Spinner::Bind
//
// A Bind inherited from a base does not bind a derived type: the derived type
// declares its own (which may start with `.Base<B>()`). A registration may
// also chain fields after Register, as the engine's own lists do:
//
//   reg.Enum<Ease>({{"Linear", Ease::Linear}, {"OutBack", Ease::OutBack}});
//   reg.Register<SpriteRenderer>()
//       .Field("sprite", &SpriteRenderer::sprite)
//       .Field("color", &SpriteRenderer::color)       // a base (Graphic) member is fine
//       .Field("target", &SpriteRenderer::target)     // Ref<GameObject> / Ref<AnyComponent>
//       .Method("Show", &SpriteRenderer::Show)        // no argument or one bool/int/float/string,
//                                                     // or a component pointer ("arg": "@Path")
//       .OnBound(&SpriteRenderer::Validate);          // once, after the file's values are in
//
// Defaults live in the type (in-class initialisers); a scene sets only the
// fields it names. Fields of a base class are bound either by naming them on
// the derived type (as `color` above) or with `.Base<B>()`, which takes over
// every field, operation and OnBound hook of an already registered B.
// "type" and "enabled" are reserved keys of a component entry, not fields.
// A registered type's constructor must not need a world: the registry may
// make a throwaway instance to learn what a type is (say, whether it is a
// Graphic, for a Ref<Graphic> field).
//
// Cloning a live object (rb::Instantiate) builds each component with the
// type's factory and copies its bound fields (and its enabled flag); state
// that is not a bound field is copied only by an `.OnClone` hook.
#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/Check.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace rb {

// --- bound fields -------------------------------------------------------------

// One field's compiled value, ready to set on a new component.
class FieldSetter {
public:
    virtual ~FieldSetter() = default;
    virtual void Apply(Component& target, const BindContext& ctx) const = 0;
};

// One bound field of a type.
class FieldAccess {
public:
    explicit FieldAccess(std::string name) : name_(std::move(name)) {}
    virtual ~FieldAccess() = default;
    const std::string& Name() const { return name_; }
    // Null after reporting through the reader's sink.
    virtual std::unique_ptr<FieldSetter> Compile(const FieldReader& reader) const = 0;
    virtual void Copy(const Component& from, Component& to, const CloneMap& map) const = 0;

private:
    std::string name_;
};

namespace detail {
// T is the registered type, C the class declaring the member (T or a base).
template <class T, class C, class V>
class MemberField final : public FieldAccess {
public:
    MemberField(std::string name, V C::*member) : FieldAccess(std::move(name)), member_(member) {}

    std::unique_ptr<FieldSetter> Compile(const FieldReader& reader) const override {
        auto setter = std::make_unique<Setter>();
        setter->member = member_;
        if (!FieldCodec<V>::Parse(reader, setter->value)) return nullptr;
        return setter;
    }
    void Copy(const Component& from, Component& to, const CloneMap& map) const override {
        FieldCodec<V>::Copy(Of(to).*member_, Of(from).*member_, map);
    }

private:
    static C& Of(Component& c) { return static_cast<C&>(static_cast<T&>(c)); }
    static const C& Of(const Component& c) { return static_cast<const C&>(static_cast<const T&>(c)); }

    struct Setter final : FieldSetter {
        V C::*member = nullptr;
        typename FieldCodec<V>::Prepared value{};
        void Apply(Component& target, const BindContext& ctx) const override {
            FieldCodec<V>::Apply(Of(target).*member, value, ctx);
        }
    };

    V C::*member_;
};

template <class A, class = void>
struct MethodArgOf {
    using Decayed = std::remove_cv_t<std::remove_reference_t<A>>;
    static_assert(std::is_same_v<Decayed, bool> || std::is_same_v<Decayed, int> ||
                      std::is_same_v<Decayed, float> || std::is_same_v<Decayed, std::string>,
                  "a bound operation takes no argument or one bool, int, float, std::string or component pointer");
    static constexpr MethodArgKind kKind = std::is_same_v<Decayed, bool>    ? MethodArgKind::Bool
                                           : std::is_same_v<Decayed, int>   ? MethodArgKind::Int
                                           : std::is_same_v<Decayed, float> ? MethodArgKind::Float
                                                                            : MethodArgKind::String;
    static RefTarget Target() { return {}; }
    static Decayed From(const MethodArg& arg) { return std::get<Decayed>(arg); }
};
// A pointer to a component type: the scene names the component ("@Path").
template <class A>
struct MethodArgOf<A, std::enable_if_t<std::is_pointer_v<A> &&
                                       std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<A>>>>> {
    using Pointee = std::remove_cv_t<std::remove_pointer_t<A>>;
    static constexpr MethodArgKind kKind = MethodArgKind::Component;
    static RefTarget Target() { return RefTarget{false, &IsComponentOf<Pointee>, ComponentTypeNameOf<Pointee>()}; }
    static Pointee* From(const MethodArg& arg) {
        auto* ref = std::get_if<Ref<Component>>(&arg);
        return ref ? dynamic_cast<Pointee*>(ref->Get()) : nullptr;
    }
};
} // namespace detail

// --- bound operations ---------------------------------------------------------

// "Type.Name": an operation callable on a component of its type. The argument
// is converted between numbers (int <-> float); a missing one is 0 / false / "".
class MethodBinding {
public:
    using Call = std::function<void(Component&, const MethodArg&)>;
    MethodBinding(std::string qualifiedName, MethodArgKind arg, const ComponentType* type, Call call,
                  RefTarget argTarget = {})
        : name_(std::move(qualifiedName)), arg_(arg), type_(type), call_(std::move(call)), argTarget_(argTarget) {}

    const std::string& Name() const { return name_; }
    MethodArgKind ArgKind() const { return arg_; }
    // What a Component-kind argument must be.
    const RefTarget& ArgTarget() const { return argTarget_; }
    const ComponentType& Type() const { return *type_; }
    const Call& Callable() const { return call_; }
    // False (after logging) when the component is not of the method's type
    // or the argument cannot be converted.
    bool operator()(Component& target, const MethodArg& arg = {}) const;

    // Argument conversion (numbers to numbers); false when impossible.
    static bool Convert(const MethodArg& in, MethodArgKind kind, MethodArg& out);

private:
    std::string name_;
    MethodArgKind arg_;
    const ComponentType* type_;
    Call call_;
    RefTarget argTarget_;
};

// --- types ----------------------------------------------------------------------

class ComponentType {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using IsA = bool (*)(const Component&);

    ComponentType(std::string name, Factory factory, Component::Traits traits, IsA isA)
        : name_(std::move(name)), factory_(factory), traits_(traits), isA_(isA) {}

    const std::string& Name() const { return name_; }
    std::unique_ptr<Component> Create() const { return factory_(); }
    Component::Traits Traits() const { return traits_; }
    bool Is(const Component& c) const { return isA_(c); }
    IsA Predicate() const { return isA_; }

    const std::vector<std::shared_ptr<const FieldAccess>>& Fields() const { return fields_; }
    const FieldAccess* FindField(std::string_view name) const;
    const std::vector<std::unique_ptr<MethodBinding>>& Methods() const { return methods_; }
    const MethodBinding* FindMethod(std::string_view name) const;  // name without "Type."

    // The OnBound hooks, bases first.
    void RunBound(Component& c) const {
        for (auto& hook : bound_) hook(c);
    }
    // Copies bound fields and the enabled flag, then runs the OnClone hooks.
    void CopyInto(const Component& from, Component& to, const CloneMap& map) const;

private:
    template <class T>
    friend class ComponentTypeBuilder;
    friend class ComponentRegistry;

    void Reset() {
        fields_.clear();
        methods_.clear();
        bound_.clear();
        clone_.clear();
    }
    void AddField(std::shared_ptr<const FieldAccess> field);

    std::string name_;
    Factory factory_;
    Component::Traits traits_;
    IsA isA_;
    std::vector<std::shared_ptr<const FieldAccess>> fields_;
    std::vector<std::unique_ptr<MethodBinding>> methods_;
    std::vector<std::function<void(Component&)>> bound_;
    std::vector<std::function<void(const Component&, Component&)>> clone_;
};

// Values of a registered enum, by name.
struct EnumTable {
    std::vector<std::pair<std::string, int64_t>> values;
    const int64_t* Find(std::string_view name) const {
        for (auto& [n, v] : values)
            if (n == name) return &v;
        return nullptr;
    }
};

class ComponentRegistry;

template <class T>
class ComponentTypeBuilder {
public:
    ComponentTypeBuilder(ComponentRegistry& registry, ComponentType& type) : registry_(registry), type_(type) {}

    template <class C, class V>
    ComponentTypeBuilder& Field(std::string_view name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or one of its bases");
        type_.AddField(std::make_shared<detail::MemberField<T, C, V>>(std::string(name), member));
        return *this;
    }

    // Takes over every field, operation and hook of the registered base B.
    template <class B>
    ComponentTypeBuilder& Base();

    template <class R, class C>
    ComponentTypeBuilder& Method(std::string_view name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        return AddMethod(name, MethodArgKind::None, [fn](Component& c, const MethodArg&) {
            (static_cast<C&>(static_cast<T&>(c)).*fn)();
        });
    }
    template <class R, class C, class A>
    ComponentTypeBuilder& Method(std::string_view name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = detail::MethodArgOf<A>;
        return AddMethod(name, Arg::kKind, [fn](Component& c, const MethodArg& arg) {
            (static_cast<C&>(static_cast<T&>(c)).*fn)(Arg::From(arg));
        }, Arg::Target());
    }

    template <class R, class C>
    ComponentTypeBuilder& Method(std::string_view name, R (C::*fn)() const) {
        static_assert(std::is_base_of_v<C, T>);
        return AddMethod(name, MethodArgKind::None, [fn](Component& c, const MethodArg&) {
            (static_cast<const C&>(static_cast<T&>(c)).*fn)();
        });
    }
    template <class R, class C, class A>
    ComponentTypeBuilder& Method(std::string_view name, R (C::*fn)(A) const) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = detail::MethodArgOf<A>;
        return AddMethod(name, Arg::kKind, [fn](Component& c, const MethodArg& arg) {
            (static_cast<const C&>(static_cast<T&>(c)).*fn)(Arg::From(arg));
        }, Arg::Target());
    }

    template <class R, class C>
    ComponentTypeBuilder& OnBound(R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        type_.bound_.push_back([fn](Component& c) { (static_cast<C&>(static_cast<T&>(c)).*fn)(); });
        return *this;
    }
    ComponentTypeBuilder& OnBound(std::function<void(T&)> fn) {
        type_.bound_.push_back([fn = std::move(fn)](Component& c) { fn(static_cast<T&>(c)); });
        return *this;
    }
    // Extra state to carry over when a live object is cloned.
    ComponentTypeBuilder& OnClone(std::function<void(const T& from, T& to)> fn) {
        type_.clone_.push_back([fn = std::move(fn)](const Component& from, Component& to) {
            fn(static_cast<const T&>(from), static_cast<T&>(to));
        });
        return *this;
    }

    ComponentType& Type() { return type_; }

private:
    ComponentTypeBuilder& AddMethod(std::string_view name, MethodArgKind kind, MethodBinding::Call call,
                                    RefTarget argTarget = {}) {
        type_.methods_.push_back(std::make_unique<MethodBinding>(type_.Name() + "." + std::string(name), kind,
                                                                 &type_, std::move(call), argTarget));
        return *this;
    }

    ComponentRegistry& registry_;
    ComponentType& type_;
};

namespace detail {
// Whether T declares `static void Bind(ComponentTypeBuilder<T>&)` for itself.
template <class T>
concept BindsItself = requires {
    { &T::Bind } -> std::convertible_to<void (*)(ComponentTypeBuilder<T>&)>;
};
template <class T>
concept HasAnyBind = requires { &T::Bind; };
}  // namespace detail

class ComponentRegistry {
public:
    ComponentRegistry();
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The registry the app fills at start-up and the scene loader uses by default.
    static ComponentRegistry& Current();

    // Registering a type again starts its field list afresh.
    template <class T>
    ComponentTypeBuilder<T> Register() {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
        static_assert(detail::BindsItself<T> || !detail::HasAnyBind<T>,
                      "the type inherits a base's Bind: declare its own (it may start with .Base<B>())");
        ComponentType& type = Add(std::string(T::kTypeName), [] { return std::unique_ptr<Component>(new T()); },
                                  Component::TraitsOf<T>(), &IsComponentOf<T>);
        ComponentTypeBuilder<T> builder(*this, type);
        if constexpr (detail::BindsItself<T>) T::Bind(builder);
        return builder;
    }

    template <class E>
    void Enum(std::initializer_list<std::pair<std::string_view, E>> values) {
        static_assert(std::is_enum_v<E>);
        EnumTable table;
        for (auto& [name, value] : values) table.values.emplace_back(std::string(name), static_cast<int64_t>(value));
        enums_[std::type_index(typeid(E))] = std::move(table);
    }

    const ComponentType* Find(std::string_view typeName) const;
    const EnumTable* FindEnum(std::type_index type) const;
    // "Type.Name"; null when there is no such operation.
    const MethodBinding* FindMethod(std::string_view qualifiedName) const;
    std::vector<std::string> TypeNames() const;  // sorted

    // Whether components made by `type` pass `isA` (answered once per pair).
    bool Produces(const ComponentType& type, ComponentType::IsA isA) const;

private:
    ComponentType& Add(std::string name, ComponentType::Factory factory, Component::Traits traits,
                       ComponentType::IsA isA);

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<ComponentType>, StringHash, std::equal_to<>> types_;
    std::unordered_map<std::type_index, EnumTable> enums_;
    mutable std::vector<std::pair<std::pair<const ComponentType*, ComponentType::IsA>, bool>> produces_;
};

template <class T>
template <class B>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    const ComponentType* base = registry_.Find(B::kTypeName);
    if (!RB_CHECK(base, "scene", "ComponentTypeBuilder::Base", "register the base type first")) return *this;
    for (auto& field : base->fields_) type_.AddField(field);
    for (auto& m : base->methods_) {
        AddMethod(m->Name().substr(base->Name().size() + 1), m->ArgKind(), m->Callable(), m->ArgTarget());
    }
    for (auto& hook : base->bound_) type_.bound_.push_back(hook);
    for (auto& hook : base->clone_) type_.clone_.push_back(hook);
    return *this;
}

} // namespace rb
