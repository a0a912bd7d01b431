#pragma once
// Scene and prefab files, and their compiled, cached form.
//
// A file is JSON (with // and /* */ comments allowed) under the assets
// folder; paths name files from there ("scenes/MainMenu.json",
// "levels/level01.json"). A scene and a prefab share one format; a prefab is a
// file with exactly one top-level object.
//
//   {
//     "name": "MainMenu",
//     "objects": [
//       {
//         "name": "Canvas",              // default "GameObject"
//         "tag": "Player",               // default "Untagged"
//         "layer": "UI",                 // a layer name or 0..31, default 0
//         "active": false,               // created inactive, as saved (default true)
//         "persistent": true,            // top-level object kept across scene changes
//         "childrenOnDemand": true,      // a hidden child is made when it is first shown (below)
//         "position": [0, 1.5],          // local; [x, y] or [x, y, z]
//         "rotation": 90,                // local euler degrees: z, or [x, y, z]
//         "scale": 2,                    // a number, [x, y] (z = 1) or [x, y, z]
//         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//                  "pos": [0, 0], "size": [0, 0], "safeArea": true},   // a UI object
//         "components": [
//           {"type": "SpriteRenderer", "enabled": true, "sprite": "emoji:🍎", "color": "#FF8800"}
//         ],
//         "children": [ ... objects ... ]
//       },
//       {"prefab": "levels/level01.json", "name": "Level01", "active": false,
//        "position": [0, 0], "components": [{"type": "Level", "coins": 5}], "children": [ ... ]}
//     ]
//   }
//
// An entry with "prefab" places that file's object here; its other keys
// override the placed root: name, tag, layer, active, persistent, position,
// rotation, scale, rect (key by key), components (an entry whose type the
// root already has sets fields of that component, the n-th entry of a type
// going to the n-th component of it; other entries add components) and
// children (added after the prefab's own).
//
// "childrenOnDemand": each child of the object that is saved inactive is
// created bare (its name, tag, layer, active flag, transform and rect) and
// keeps its components and its whole subtree in the template until it is
// first activated
// (GameObject::Unfold): a scene of many levels makes only the level it shows.
// References into a child's subtree read as null until the child is made; the
// component entries that hold them are set again then. A held-back child is
// gone with its object (a scene change destroys it as any other).
//
// Field values: bool, numbers, strings; vectors as [x, y(, z(, w))]; colours
// as [r, g, b(, a)] in 0..1 or "#RRGGBB" / "#RRGGBBAA"; sprites as names;
// enums by value name; lists as arrays; an operation call as
// {"method": "Type.Name", "target": "@Path", "arg": 4} (an operation that takes
// a component pointer takes its argument as a reference: "arg": "@Path").
// References are strings:
//   "@Canvas/Panel/Button"   from the top-level objects of the file it is written in
//   "@."  "@./Child"  "@../Sibling"  "@../../Other/Deep"   from the object holding the field
//   "@Path:TypeName"         a component reference picking the component's type
//   null or ""               no reference
// A component reference takes the first component of the field's type (or
// of TypeName) on that object. Paths are written with the names of the file
// they are in (a prefab's own names inside it, the overridden names in the
// scene that places it). A referenced path must name exactly one object.
//
// Errors name the file and the JSON path and nothing is created:
//   [levels/level03.json] /objects/12/components/1/duration: expected a number, got "fast"
//
// Compiling: each file is parsed and checked once into an immutable template
// (prefabs expanded, values decoded, references turned into node indices);
// instantiating a template only creates objects and copies values.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace rb {

class World;

using FieldList = std::vector<std::unique_ptr<FieldSetter>>;

// Field values of one component entry, set in order. References in them are
// relative to node `refBase` of the template that holds the component.
struct FieldLayer {
    std::shared_ptr<const FieldList> fields;
    int refBase = 0;
};

struct TemplateComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldLayer> layers;  // the file's own values, then overrides
};

struct TemplateNode {
    int parent = -1;  // index of the parent node; -1 for a top-level object
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    int layerName = -1;  // index into SceneTemplate::LayerNames(), resolved per world
    bool active = true;
    bool persistent = false;
    bool childrenOnDemand = false;
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1, 1, 1};
    std::optional<RectTransform> rect;
    std::vector<TemplateComponent> components;
    std::vector<std::string> sprites;  // named by the components' fields
};

// A compiled file. Nodes are in tree order (a parent before its children).
class SceneTemplate : public std::enable_shared_from_this<SceneTemplate> {
public:
    const std::string& File() const { return file_; }
    const std::string& Name() const { return name_; }
    const std::vector<TemplateNode>& Nodes() const { return nodes_; }
    const std::vector<std::string>& LayerNames() const { return layerNames_; }
    size_t RootCount() const;
    // One past the last node of node i's subtree (nodes are in tree order).
    int SubtreeEnd(int i) const { return ends_[size_t(i)]; }
    // The sprites named in node i's subtree (all nodes: -1), each once; without
    // the subtrees of children held back until shown (childrenOnDemand),
    // unless i is one of those itself.
    std::vector<std::string> Sprites(int i = -1) const;
    // The node at a path of names from a top-level object ("Levels/Level01"),
    // the first where names repeat; -1 when there is none.
    int Find(std::string_view path) const;
    // Node i's children, in order.
    std::vector<int> Children(int i) const;

    // Creates the file's objects under `parent` (null: top level) in one
    // batch: fields and references are set and OnBound hooks run before any
    // component's OnCreate. Returns the created top-level objects.
    std::vector<GameObject*> Instantiate(World& world, GameObject* parent = nullptr) const;

private:
    friend class SceneCompiler;
    friend class FoldedNodes;
    void MakeNode(World& world, const TemplateNode& n, GameObject* o, const std::vector<int>& layers) const;
    std::string file_;
    std::string name_;
    std::vector<TemplateNode> nodes_;
    std::vector<int> ends_;
    std::vector<std::string> layerNames_;
};

// Compiled files by path, each parsed once.
class SceneCache {
public:
    enum class Failure { None, Missing, Unreadable, Invalid };  // why a file could not be had

    SceneCache(std::string assetsDir, const ComponentRegistry& registry);
    ~SceneCache();

    // The compiled file, or null with `*error` set to the one message
    // ("[file] /json/path: what is wrong"). Failures are not cached.
    std::shared_ptr<const SceneTemplate> Get(const std::string& file, std::string* error = nullptr);
    // A template file with words of its text replaced ("{{prefab}}" by the
    // value of "prefab"; a whole string "{{stage}}" whose value is a number,
    // a JSON array or an object by that value), compiled once per set of words. No words: Get(file).
    std::shared_ptr<const SceneTemplate> Get(const std::string& file,
                                             const std::vector<std::pair<std::string, std::string>>& words,
                                             std::string* error = nullptr);
    // Compiles text as if it were `file` (it may include cached files); not cached.
    std::shared_ptr<const SceneTemplate> CompileText(const std::string& file, const std::string& text,
                                                     std::string* error = nullptr);

    bool Contains(const std::string& file) const;
    // Whether Get(file, words) would find the file compiled already.
    bool Contains(const std::string& file, const std::vector<std::pair<std::string, std::string>>& words) const;
    // Takes the compiled files of another cache (of the same assets and
    // registry) that this one does not hold yet.
    void Adopt(SceneCache& other);
    size_t Size() const { return files_.size(); }
    void Clear() { files_.clear(); }
    // Trades compiled files with another cache of the same folder and registry.
    void Swap(SceneCache& other) { files_.swap(other.files_); }
    const std::string& AssetsDir() const { return assetsDir_; }
    const ComponentRegistry& Registry() const { return registry_; }

    // "levels/./a.json" -> "levels/a.json"; empty when it leaves the assets folder.
    static std::string NormalPath(const std::string& file);

private:
    friend class SceneCompiler;
    std::shared_ptr<const SceneTemplate> Get(const std::string& file, std::vector<std::string>& including,
                                             std::string* error, Failure* failure);
    static std::string WordsKey(const std::string& name, const std::vector<std::pair<std::string, std::string>>& words);

    std::string assetsDir_;
    const ComponentRegistry& registry_;
    std::unordered_map<std::string, std::shared_ptr<const SceneTemplate>> files_;
};

} // namespace rb
