/*
 * Holds the component types by name and does the run-time work on them: lookup, cloning and
 * calling bound operations. Registration goes through Add, which gives a ComponentType at a stable
 * address, and the builder then fills in its fields and methods. A call by name runs from
 * FindMethod to a MethodBinding, which checks the target's type and converts the argument before
 * the bound function runs.
 */
#include "platform/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Log.h"

namespace rb {

// --- ComponentType ------------------------------------------------------------------

const FieldAccess* ComponentType::FindField(std::string_view name) const {
    for (auto& f : fields_)
        if (f->Name() == name) return f.get();
    return nullptr;
}

// Bindings store the full name, so the type's name and the dot are skipped by length: for
// "Spinner.Stop", 12 characters equal 7 + 1 + 4, and the text from position 8 is compared with
// "Stop".
const MethodBinding* ComponentType::FindMethod(std::string_view name) const {
    for (auto& m : methods_) {
        std::string_view full = m->Name();
        if (full.size() == name_.size() + 1 + name.size() && full.substr(name_.size() + 1) == name) return m.get();
    }
    return nullptr;
}

void ComponentType::AddField(std::shared_ptr<const FieldAccess> field) {
    // A later declaration of the same name (say, over a base's) wins.
    for (auto& f : fields_)
        if (f->Name() == field->Name()) {
            // The new field takes the old one's place, so the names stay unique and the order of
            // the others does not change.
            f = std::move(field);
            return;
        }
    // "type" and "enabled" are the keys of the component entry itself.
    if (!RB_CHECK(field->Name() != "type" && field->Name() != "enabled", "scene", "ComponentType::AddField",
                  "reserved key of a component entry; the field is left out"))
        return;
    fields_.push_back(std::move(field));
}

// The order matters to the hooks: they run last and find the bound fields and the enabled flag
// already set on the copy.
void ComponentType::CopyInto(const Component& from, Component& to, const CloneMap& map) const {
    for (auto& f : fields_) f->Copy(from, to, map);
    to.SetEnabled(from.Enabled());
    for (auto& hook : clone_) hook(from, to);
}

// --- MethodBinding --------------------------------------------------------------------

bool MethodBinding::Convert(const MethodArg& in, MethodArgKind kind, MethodArg& out) {
    // An absent argument (monostate) becomes the kind's zero value. Numbers convert to each other,
    // but a bool or a string is never turned into a number or back.
    switch (kind) {
    case MethodArgKind::None:
        out = std::monostate{};
        return true;
    case MethodArgKind::Bool:
        if (std::holds_alternative<std::monostate>(in)) { out = false; return true; }
        if (auto* b = std::get_if<bool>(&in)) { out = *b; return true; }
        return false;
    case MethodArgKind::Int:
        if (std::holds_alternative<std::monostate>(in)) { out = 0; return true; }
        if (auto* i = std::get_if<int>(&in)) { out = *i; return true; }
        // lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain cast
        // would cut both to 2.
        if (auto* f = std::get_if<float>(&in)) { out = int(std::lround(*f)); return true; }
        return false;
    case MethodArgKind::Float:
        if (std::holds_alternative<std::monostate>(in)) { out = 0.0f; return true; }
        if (auto* f = std::get_if<float>(&in)) { out = *f; return true; }
        if (auto* i = std::get_if<int>(&in)) { out = float(*i); return true; }
        return false;
    case MethodArgKind::String:
        if (std::holds_alternative<std::monostate>(in)) { out = std::string(); return true; }
        if (auto* s = std::get_if<std::string>(&in)) { out = *s; return true; }
        return false;
    case MethodArgKind::Component:
        if (std::holds_alternative<std::monostate>(in)) { out = Ref<Component>(); return true; }
        if (auto* r = std::get_if<Ref<Component>>(&in)) { out = *r; return true; }
        return false;
    }
    return false;
}

bool MethodBinding::operator()(Component& target, const MethodArg& arg) const {
    // Must come before the call: the bound function casts with static_cast, which does not check
    // the type.
    if (!type_->Is(target)) {
        Log::Error("scene", "[" + name_ + "] called on a " + std::string(target.TypeName()));
        return false;
    }
    // The bound function reads the argument with std::get, which throws on another alternative, so
    // it gets the converted value and not `arg`.
    MethodArg converted;
    if (!Convert(arg, arg_, converted)) {
        Log::Error("scene", "[" + name_ + "] argument of the wrong kind");
        return false;
    }
    call_(target, converted);
    return true;
}

bool MethodCall::Invoke() const {
    // A call with no method bound gives false without a log line; a target that is gone is logged.
    if (!method) return false;
    Component* c = target.Get();
    if (!c) {
        Log::Error("scene", "[" + method->Name() + "] its target is gone");
        return false;
    }
    return (*method)(*c, arg);
}

// --- ComponentRegistry ---------------------------------------------------------------------

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

ComponentRegistry& ComponentRegistry::Current() {
    // Built on first use, so code that registers types need not care about the order in which
    // statics are set up.
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(std::string name, ComponentType::Factory factory, Component::Traits traits,
                                      ComponentType::IsA isA) {
    auto it = types_.find(name);
    if (it != types_.end()) {
        // Same address: compiled files keep pointing at it.
        ComponentType& type = *it->second;
        type.Reset();
        type.factory_ = factory;
        type.traits_ = traits;
        type.isA_ = isA;
        // The cached Produces answers were made with the old factory. The type's address stays the
        // same, so they would otherwise still match.
        std::erase_if(produces_, [&](auto& entry) { return entry.first.first == &type; });
        return type;
    }
    auto type = std::make_unique<ComponentType>(name, factory, traits, isA);
    ComponentType& ref = *type;
    // `ref` stays good: moving the unique_ptr into the map does not move the type, nor does a
    // later rehash.
    types_.emplace(std::move(name), std::move(type));
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = types_.find(typeName);
    return it == types_.end() ? nullptr : it->second.get();
}

const EnumTable* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

const MethodBinding* ComponentRegistry::FindMethod(std::string_view qualifiedName) const {
    // Splits at the first dot: "Spinner.Stop" looks up the type "Spinner" and then its method
    // "Stop".
    size_t dot = qualifiedName.find('.');
    if (dot == std::string_view::npos) return nullptr;
    const ComponentType* type = Find(qualifiedName.substr(0, dot));
    return type ? type->FindMethod(qualifiedName.substr(dot + 1)) : nullptr;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (auto& [name, type] : types_) names.push_back(name);
    // The map has no order of its own, so the names are sorted to give the same list each time.
    std::sort(names.begin(), names.end());
    return names;
}

// The type's own predicate needs no instance. Other answers are found by a linear search through
// the pairs asked so far, and a new pair costs one construction.
bool ComponentRegistry::Produces(const ComponentType& type, ComponentType::IsA isA) const {
    if (isA == type.Predicate()) return true;
    for (auto& [key, answer] : produces_)
        if (key.first == &type && key.second == isA) return answer;
    // Ask a throwaway instance; types keep their set-up for OnCreate, so this is harmless.
    std::unique_ptr<Component> probe = type.Create();
    bool answer = isA(*probe);
    // `produces_` is mutable so that this const question can remember its answer. Nothing locks
    // it, so calls from several threads need their own guard.
    produces_.push_back({{&type, isA}, answer});
    return answer;
}

} // namespace rb
