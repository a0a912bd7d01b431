#pragma once
// Making objects at run time from a template: a prefab file, or a live object
// of the scene (a hidden "template" object, say).
//
// Prefabs::Instantiate builds a prefab file (a scene-format file with exactly
// one top-level object; a path under the assets folder) from the current
// SceneLoader's cache, so a file is parsed once however often it is made.
//
// rb::Instantiate clones a live object and its whole subtree: names, tags,
// layers, active flags, transforms, rects and every component (each made by
// its registered type and given the original's bound field values and
// enabled flag, then OnBound; see ComponentRegistry.h). References that point
// into the cloned tree are redirected to the clones; references to objects
// outside it are kept. With a parent the clone keeps the original's local
// transform under it; without one it is made top-level where the original
// is in the world. Names are kept as they are.
//
// Both create everything in one batch (components get OnCreate after their
// fields and references are set) and return null after logging when they
// cannot: an unreadable or bad file, an unregistered component type.
#include <string>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace rb {

class SceneCache;
class World;

class Prefabs {
public:
    // Under `parent` (null: top level of the current world).
    static GameObject* Instantiate(const std::string& prefabPath, GameObject* parent = nullptr);
    static GameObject* Instantiate(SceneCache& cache, const std::string& prefabPath, World& world,
                                   GameObject* parent = nullptr);
};

// The registry defaults to the current SceneLoader's, else the global one.
GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr,
                        const ComponentRegistry* registry = nullptr);

} // namespace rb
