/*
 * Makes object trees in a world, either from a compiled prefab or by cloning a live object. The
 * prefab path finds a loader and world, checks for a single root and leaves the building to
 * SceneTemplate::Instantiate. The clone path first lists the subtree without changing anything,
 * then creates, fills and binds the copies inside one world batch. ObjectMap links originals to
 * copies between those passes, so it has to be filled completely before field values are copied.
 */
#include "platform/scene/Prefab.h"

#include <unordered_map>

#include "platform/scene/Log.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace rb {
namespace {

class ObjectMap final : public CloneMap {
public:
    // Anything not in the map comes back unchanged, which keeps references that leave the cloned
    // subtree; null is never a key, so it stays null.
    Object* Map(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
    std::unordered_map<Object*, Object*> map;
};

} // namespace

GameObject* Prefabs::Instantiate(const std::string& prefabPath, GameObject* parent) {
    SceneLoader* loader = SceneLoader::Current();
    World* world = parent ? parent->GetWorld() : World::CurrentOrNull();
    if (!loader || !world) {
        Log::Error("scene", "[" + prefabPath + "] cannot instantiate: no scene loader or world");
        return nullptr;
    }
    return Instantiate(loader->Cache(), prefabPath, *world, parent);
}

GameObject* Prefabs::Instantiate(SceneCache& cache, const std::string& prefabPath, World& world, GameObject* parent) {
    std::string error;
    std::shared_ptr<const SceneTemplate> prefab = cache.Get(prefabPath, &error);
    if (!prefab) {
        Log::Error("scene", error);
        return nullptr;
    }
    if (prefab->RootCount() != 1) {
        Log::Error("scene", "[" + prefab->File() + "] has " + std::to_string(prefab->RootCount()) +
                                " top-level objects; a prefab has exactly one");
        return nullptr;
    }
    // The check above leaves exactly one root, so the returned list is not empty.
    return prefab->Instantiate(world, parent).front();
}

GameObject* Instantiate(GameObject& original, GameObject* parent, const ComponentRegistry* registry) {
    if (!registry) registry = SceneLoader::Current() ? &SceneLoader::Current()->Registry() : &ComponentRegistry::Current();
    World* world = parent ? parent->GetWorld() : original.GetWorld();
    if (!world) {
        Log::Error("scene", "[" + original.Name() + "] cannot clone an object outside a world");
        return nullptr;
    }

    // The subtree in tree order, with each object's parent index and component types.
    struct Item {
        GameObject* original;
        int parent;
        std::vector<Component*> components;
        std::vector<const ComponentType*> types;
    };
    std::vector<Item> items;
    // Depth-first walk; -1 marks the top of the subtree. A parent is listed before its children,
    // so its index is always the smaller one.
    std::vector<std::pair<GameObject*, int>> stack{{&original, -1}};
    while (!stack.empty()) {
        auto [o, parentIndex] = stack.back();
        stack.pop_back();
        Item item{o, parentIndex, o->GetComponents<Component>(), {}};
        for (Component* c : item.components) {
            const ComponentType* type = registry->Find(c->TypeName());
            // Checked for the whole subtree before the batch begins, so a failure here leaves no
            // half-made clone in the world.
            if (!type || !type->Is(*c)) {
                Log::Error("scene", std::string("[") + o->Path() + "] cannot clone: component type " + std::string(c->TypeName()) +
                                        " is not registered");
                return nullptr;
            }
            item.types.push_back(type);
        }
        int index = int(items.size());
        items.push_back(std::move(item));
        // Pushed in reverse because the stack pops the last one first: children A, B are pushed as
        // B, A and visited as A, B.
        const auto& children = o->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (!(*it)->IsDestroyed()) stack.push_back({*it, index});
    }

    ObjectMap map;
    map.map.reserve(items.size() * 3);
    std::vector<GameObject*> clones(items.size());
    world->BeginBatch();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        GameObject& from = *item.original;
        // The parent's clone exists already, since parents come earlier in items.
        GameObject* to = world->CreateObject(from.Name(), item.parent >= 0 ? clones[size_t(item.parent)] : parent);
        to->SetTag(from.Tag());
        to->SetLayer(from.Layer());
        // A top-level object's local transform is also its world transform, so the world values
        // are written here.
        if (i == 0 && !parent) {
            to->SetLocalPosition(from.Position());
            to->SetLocalRotation(from.Rotation());
            to->SetLocalScale(from.LossyScale());
        } else {
            to->SetLocalPosition(from.LocalPosition());
            to->SetLocalRotation(from.LocalRotation());
            to->SetLocalScale(from.LocalScale());
        }
        if (const RectTransform* rect = from.Rect()) to->AddRect() = *rect;
        if (!from.ActiveSelf()) to->SetActive(false);
        for (size_t j = 0; j < item.types.size(); ++j)
            map.map[item.components[j]] = to->AddComponent(item.types[j]->Create(), item.types[j]->Traits());
        map.map[&from] = to;
        clones[i] = to;
    }
    // A separate pass, because a field may refer to an object or component later in the tree,
    // whose clone must already be in the map. Index j pairs original and copy, as the components
    // were added in the same order.
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const auto& made = clones[i]->Components();
        for (size_t j = 0; j < item.types.size(); ++j) item.types[j]->CopyInto(*item.components[j], *made[j], map);
    }
    // Runs after every copy has its fields, so a bound step can read other clones.
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& made = clones[i]->Components();
        for (size_t j = 0; j < items[i].types.size(); ++j) items[i].types[j]->RunBound(*made[j]);
    }
    world->EndBatch({clones[0]});
    return clones[0];
}

} // namespace rb
