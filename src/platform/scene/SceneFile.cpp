/*
 * Compiles JSON scene text into a template, a flat list of nodes in which a parent comes before
 * its children, and builds live objects from it. SceneCache::Get normalizes the path, reads the
 * file and runs a SceneCompiler, which asks the same cache for a placed prefab and splices copies
 * of its nodes in. References are collected as text while the tree is read and become node and
 * component numbers once it is complete. Instantiate makes the objects first, sets their fields
 * second and runs RunBound last, so a field can refer to an object made after its own. Inactive
 * children of a childrenOnDemand node start as bare objects, and FoldedNodes fills them in later.
 */
#include "platform/scene/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonText.h"
#include "platform/scene/World.h"

namespace rb {
namespace {

using json = nlohmann::ordered_json;

// Clipped to ClipForMessage's default length, so a huge name in a file cannot swamp the message
// that quotes it.
std::string Quoted(std::string_view s) {
    std::string out(1, '"');
    out += ClipForMessage(s);
    out += '"';
    return out;
}

// The replace handler matters: with the default one nlohmann's dump throws on invalid UTF-8, and
// the value shown here may be the very thing that is wrong.
std::string Shown(const json& v) {
    std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
    // 45 bytes plus three dots come to 48 again, the longest text let through uncut.
    if (text.size() > 48) text = text.substr(0, 45) + "...";
    return text;
}

// Levenshtein distance that ignores ASCII case, kept in a single row instead of a full table.
// "lyer" to "layer" is 1 (one insertion), "Tag" to "tag" is 0.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    // Turning an empty prefix of `a` into the first j letters of `b` takes j insertions.
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The cell up and to the left in the full table. It has to be saved, because row[0] is
        // overwritten at once.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the next column's diagonal, so it is saved before the minimum
            // replaces it.
            size_t up = row[j];
            // tolower is undefined for negative values, which a plain char holding a UTF-8 byte
            // can be; hence the casts.
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// "; did you mean X?" when one candidate is close enough.
std::string Suggest(std::string_view wrong, const std::vector<std::string>& candidates) {
    // A name far longer than every candidate is no typo of one (and would
    // make the distances slow to compute).
    size_t longest = 0;
    for (auto& c : candidates) longest = std::max(longest, c.size());
    // For the object keys the longest is "childrenOnDemand" with 16 letters, so a wrong key of 25
    // bytes or more gets no suggestion.
    if (wrong.size() > longest + 8) return {};
    const std::string* best = nullptr;
    // One past the largest distance accepted, since the test below is strict. A 4-letter word
    // allows 2 edits, a 12-letter word 4. On a tie the earlier candidate stays.
    size_t bestDistance = std::max<size_t>(2, wrong.size() / 3) + 1;
    for (auto& c : candidates) {
        size_t d = EditDistance(wrong, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    return best ? "; did you mean " + *best + "?" : std::string();
}

// An empty list reads "none", so the message for a type without fields still makes sense.
std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// The keys accepted for a plain object and as overrides on a placed prefab. A new key needs a
// place here and a branch in CompileProperties: without the branch it would pass the check and
// then be ignored. "components" and "children" have no branch there, because the callers handle
// them after the properties.
const std::vector<std::string> kObjectKeys = {"name",     "tag",   "layer", "active",     "persistent",
                                              "childrenOnDemand", "position", "rotation", "scale",
                                              "rect",     "components", "children"};
// Used for suggestions and the list in the message only; what is accepted is decided by the chain
// of tests in CompileRect. Keep the two in step.
const std::vector<std::string> kRectKeys = {"anchorMin", "anchorMax", "anchor", "pivot", "pos", "size", "safeArea", "keepDirection"};

} // namespace

using Failure = SceneCache::Failure;

// --- the compiler --------------------------------------------------------------------

class SceneCompiler final : public FieldSink {
public:
    // `including` belongs to the caller and must outlive the compiler. It already holds this
    // file's own name, which is how a prefab that leads back here is noticed.
    SceneCompiler(SceneCache& cache, std::string file, std::vector<std::string>& including)
        : cache_(cache), registry_(cache.Registry()), including_(including) {
        result_ = std::make_shared<SceneTemplate>();
        result_->file_ = std::move(file);
    }

    // Works for one text only, as the collected references and the failure flag are not reset. On
    // failure the result is null and `error`, which may be null itself, gets the first message.
    std::shared_ptr<SceneTemplate> Compile(const std::string& text, std::string* error) {
        json doc;
        std::string jsonError;
        // A syntax error has no place in the parsed tree; ReadJson's message already gives line
        // and column, so no JSON path is added.
        if (!ReadJson(text, doc, jsonError)) FailWhole("not valid JSON: " + jsonError);
        if (!failed_) CompileFile(doc);
        if (!failed_) ResolveReferences();
        if (failed_) {
            if (error) *error = error_;
            return nullptr;
        }
        auto& nodes = Nodes();
        auto& ends = result_->ends_;
        ends.resize(nodes.size());
        // ends[i] is one past the last node of i's subtree. It starts as if every node were a
        // leaf.
        for (size_t i = 0; i < nodes.size(); ++i) ends[i] = int(i) + 1;
        // Going backwards, a node's end is final before it is passed up to its parent. With
        // parents -1, 0, 1, 0 the ends start as 1, 2, 3, 4 and finish as 4, 3, 3, 4. This relies
        // on a subtree being one unbroken run of nodes.
        for (size_t i = nodes.size(); i-- > 0;)
            if (nodes[i].parent >= 0) ends[size_t(nodes[i].parent)] = std::max(ends[size_t(nodes[i].parent)], ends[i]);
        return result_;
    }

    // --- FieldSink ---
    void Fail(const std::string& jsonPath, const std::string& message) override {
        // The first failure wins. An exact message from deep inside a field therefore survives the
        // general one a caller adds on the way out.
        if (failed_) return;
        failed_ = true;
        // An empty path is shown as "/". Path and message are clipped because both can carry keys
        // and values from the file.
        error_ = "[" + result_->file_ + "] " + (jsonPath.empty() ? std::string("/") : ClipForMessage(jsonPath, 200)) +
                 ": " + ClipForMessage(message, 2000);
    }
    void AddReference(RefSlot& slot, std::string_view text, const RefTarget& target,
                      const std::string& jsonPath) override {
        // The slot's address is kept and written to in ResolveReferences, so the slot must stay
        // where it is until then. The text is copied, being only a view here. holder_ is noted now
        // because a relative path starts from the object being compiled at this moment.
        refs_.push_back({&slot, std::string(text), target, jsonPath, holder_});
    }
    void AddMethodCall(PreparedMethodCall& call, std::string_view targetText, const std::string& jsonPath) override {
        // As with references, the call must stay in place until it is resolved. Its `method` must
        // be set by then, since the method's type decides which component is looked for.
        calls_.push_back({&call, std::string(targetText), jsonPath, holder_});
    }
    const ComponentRegistry& Registry() const override { return registry_; }
    void AddSprite(const std::string& id) override {
        // Without a node to belong to, the sprite is dropped: holder_ is -1 until the first
        // component entry is reached.
        if (holder_ < 0) return;
        std::vector<std::string>& list = Nodes()[size_t(holder_)].sprites;
        // Listed once per node; duplicates between nodes are removed later by
        // SceneTemplate::Sprites.
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    }

private:
    // A reference still to be resolved. `text` lacks the leading "@", which the messages put back,
    // and `holder` is the number of the node whose component holds the field.
    struct PendingRef {
        RefSlot* slot;
        std::string text;
        RefTarget target;
        std::string path;
        int holder;
    };
    struct PendingCall {
        PreparedMethodCall* call;
        std::string text;
        std::string path;
        int holder;
    };

    // Returns false so that a bool method can report and leave in one statement.
    bool FailAt(const std::string& path, const std::string& message) {
        Fail(path, message);
        return false;
    }
    // For a failure that belongs to the file as a whole; unlike Fail it writes no JSON path.
    void FailWhole(const std::string& message) {
        if (failed_) return;
        failed_ = true;
        error_ = "[" + result_->file_ + "] " + message;
    }
    // Takes over the message of a nested prefab as it stands. That text already names the nested
    // file and the place in it, so a second prefix would mislead.
    bool Adopt(const std::string& nestedError) {
        if (!failed_) {
            failed_ = true;
            error_ = nestedError;
        }
        return false;
    }
    // The vector grows while the tree is read, and growing can move its elements. Hence the tree
    // methods hand node numbers around and look the node up again instead of keeping a reference
    // across a call that may add nodes.
    std::vector<TemplateNode>& Nodes() { return result_->nodes_; }

    // --- the tree ---

    bool CompileFile(const json& doc) {
        // "name" is optional and "objects" is required, though it may be empty. All keys are
        // checked before the first object is compiled.
        if (!doc.is_object()) return FailAt("/", "expected an object {\"name\": ..., \"objects\": [...]}, got " + Shown(doc));
        for (auto& [key, value] : doc.items()) {
            std::string path = "/" + key;
            if (key == "name") {
                if (!value.is_string()) return FailAt(path, "expected a string, got " + Shown(value));
                result_->name_ = value.get<std::string>();
            } else if (key == "objects") {
                // The loop further down indexes "objects" by position and relies on this check.
                if (!value.is_array()) return FailAt(path, "expected an array of objects, got " + Shown(value));
            } else {
                return FailAt(path, "unknown key (a file has name, objects)");
            }
        }
        auto objects = doc.find("objects");
        if (objects == doc.end()) return FailAt("/", "missing \"objects\"");
        for (size_t i = 0; i < objects->size(); ++i)
            if (!CompileEntry((*objects)[i], "/objects/" + std::to_string(i), -1)) return false;
        return true;
    }

    // Adds the node itself, then its children with everything below them, depth first. That order
    // keeps parents ahead of children and subtrees unbroken, which the ends computed in Compile
    // and the loops that jump by SubtreeEnd depend on.
    bool CompileEntry(const json& v, const std::string& path, int parent) {
        if (!v.is_object()) return FailAt(path, "expected an object, got " + Shown(v));
        if (v.contains("prefab")) return CompileInclude(v, path, parent);

        // Checked before a node is added, so that CompileProperties can pass over keys it does not
        // handle.
        for (auto& [key, value] : v.items())
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
                return FailAt(path + "/" + key, "unknown key" + Suggest(key, kObjectKeys) +
                                                    " (an object has " + JoinNames(kObjectKeys) + ", or is a \"prefab\")");
        int index = int(Nodes().size());
        Nodes().emplace_back();
        // Set before the properties are read, because the "persistent" check looks at the parent.
        Nodes()[size_t(index)].parent = parent;
        if (!CompileProperties(v, path, index)) return false;
        // False means that every entry adds a component, even when the object has one of that type
        // already.
        if (auto c = v.find("components"); c != v.end())
            if (!CompileComponents(*c, path + "/components", index, false)) return false;
        return CompileChildren(v, path, index);
    }

    bool CompileChildren(const json& v, const std::string& path, int index) {
        auto c = v.find("children");
        if (c == v.end()) return true;
        if (!c->is_array()) return FailAt(path + "/children", "expected an array of objects, got " + Shown(*c));
        for (size_t i = 0; i < c->size(); ++i)
            if (!CompileEntry((*c)[i], path + "/children/" + std::to_string(i), index)) return false;
        return true;
    }

    // Places a prefab: copies its compiled nodes to the end of the list, renumbers them, then
    // applies the entry's own keys to the copied root. Those keys can override the root only, not
    // objects deeper inside the prefab, while "children" adds further objects under the root.
    bool CompileInclude(const json& v, const std::string& path, int parent) {
        for (auto& [key, value] : v.items())
            if (key != "prefab" && std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
                return FailAt(path + "/" + key, "unknown key" + Suggest(key, kObjectKeys) + " (a placed prefab overrides " +
                                                    JoinNames(kObjectKeys) + ")");
        const json& p = v["prefab"];
        std::string at = path + "/prefab";
        if (!p.is_string()) return FailAt(at, "expected a file path, got " + Shown(p));
        // The path counts from the assets folder, not from the folder of the file that holds the
        // entry.
        std::string file = SceneCache::NormalPath(p.get<std::string>());
        if (file.empty()) return FailAt(at, Shown(p) + " is not a file under the assets folder");
        // Compares normalized names, so another spelling of the same path is caught as well. The
        // message shows the whole round, such as "a.json -> b.json -> a.json".
        if (std::find(including_.begin(), including_.end(), file) != including_.end()) {
            std::string chain;
            for (auto& f : including_) chain += f + " -> ";
            return FailAt(at, "prefab include cycle: " + chain + file);
        }
        std::string nested;
        Failure failure = Failure::None;
        // May compile the prefab now, with the same list of open files, or return the copy in the
        // cache. Other users share that template, so its nodes are copied below and never changed
        // in place.
        auto prefab = cache_.Get(file, including_, &nested, &failure);
        // A file that is missing or cannot be read is reported where it is placed; an error inside
        // the file keeps its own location through Adopt.
        if (failure == Failure::Missing) return FailAt(at, "no such file " + file);
        if (failure == Failure::Unreadable) return FailAt(at, "cannot read " + file);
        if (!prefab) return Adopt(nested);
        // With exactly one top-level object the prefab's root is its node 0, which makes `offset`
        // the root's number here.
        if (prefab->RootCount() != 1)
            return FailAt(at, file + " has " + std::to_string(prefab->RootCount()) +
                                  " top-level objects; a prefab has exactly one");

        // With 5 nodes already present, the prefab's node 2 with parent 0 becomes node 7 with
        // parent 5, and its root gets `parent`.
        int offset = int(Nodes().size());
        for (const TemplateNode& source : prefab->Nodes()) {
            TemplateNode node = source;
            node.parent = source.parent < 0 ? parent : source.parent + offset;
            // layerName is a position in the prefab's own list of names, so the name has to be
            // entered into this file's list and the number replaced.
            if (source.layerName >= 0) node.layerName = LayerIndex(prefab->LayerNames()[size_t(source.layerName)]);
            // The copies share the compiled fields with the prefab, and the node numbers inside
            // those fields stay relative to it. Only the base moves. It is added, not assigned: a
            // layer that came from a prefab placed at 2 has base 2, and placed here at 5 it ends
            // up with 7.
            for (auto& c : node.components)
                for (auto& layer : c.layers) layer.refBase += offset;
            Nodes().push_back(std::move(node));
        }
        if (!CompileProperties(v, path, offset)) return false;
        // Catches the flag the prefab brings along. An entry that says "persistent": false has
        // cleared it by now, and one that says true under a parent was refused in
        // CompileProperties.
        if (Nodes()[size_t(offset)].persistent && parent >= 0 && !v.contains("persistent"))
            return FailAt(at, file + " is persistent: it can only be placed at the top level");
        if (auto c = v.find("components"); c != v.end())
            if (!CompileComponents(*c, path + "/components", offset, true)) return false;
        // These nodes land behind the prefab's own, which all lie below its root, so the root's
        // subtree is still one unbroken run.
        return CompileChildren(v, path, offset);
    }

    // Layers given by name stay names in the template, each listed once. The number depends on the
    // world and is looked up in Instantiate.
    int LayerIndex(const std::string& name) {
        auto& names = result_->layerNames_;
        auto it = std::find(names.begin(), names.end(), name);
        if (it != names.end()) return int(it - names.begin());
        names.push_back(name);
        return int(names.size()) - 1;
    }

    // name, tag, layer, active, persistent, transform, rect (for objects and placed prefabs).
    bool CompileProperties(const json& v, const std::string& path, int index) {
        // Only keys that are present change the node, so a placed prefab keeps whatever its entry
        // does not mention.
        for (auto& [key, value] : v.items()) {
            std::string at = path + "/" + key;
            // This reference holds for the whole pass, since nothing in this loop adds nodes.
            TemplateNode& node = Nodes()[size_t(index)];
            FieldReader reader(value, *this, at);
            if (key == "name") {
                if (!value.is_string() || value.get_ref<const std::string&>().empty())
                    return reader.Expected("a non-empty name");
                node.name = value.get<std::string>();
                // The slash separates names in reference paths and in SceneTemplate::Find, so an
                // object with one in its name could not be reached.
                if (node.name.find('/') != std::string::npos) return FailAt(at, "a name cannot hold '/'");
            } else if (key == "tag") {
                if (!reader.Read(node.tag)) return false;
            } else if (key == "layer") {
                if (value.is_string()) {
                    if (value.get_ref<const std::string&>().empty()) return reader.Expected("a layer name or 0..31");
                    node.layerName = LayerIndex(value.get<std::string>());
                } else {
                    int layer = 0;
                    // The integer test comes first, so 3.5 is refused before it is read as an int.
                    if (!value.is_number_integer() || !reader.Read(layer) || layer < 0 || layer > 31)
                        return reader.Expected("a layer name or 0..31");
                    node.layer = layer;
                    // MakeNode prefers a layer name to a number. Without this reset a name set in
                    // the prefab would win over the number given here.
                    node.layerName = -1;
                }
            } else if (key == "active") {
                if (!reader.Read(node.active)) return false;
            } else if (key == "childrenOnDemand") {
                if (!reader.Read(node.childrenOnDemand)) return false;
            } else if (key == "persistent") {
                if (!reader.Read(node.persistent)) return false;
                if (node.persistent && node.parent >= 0)
                    return FailAt(at, "only a top-level object can be persistent");
            } else if (key == "position") {
                if (!reader.Read(node.position)) return false;
            } else if (key == "rotation") {
                glm::vec3 euler{0, 0, 0};
                // A single number turns about z: 90 becomes the angles (0, 0, 90). An array needs
                // exactly three numbers, as two would leave it open which axes are meant.
                if (value.is_number()) {
                    if (!reader.Read(euler.z)) return false;
                } else if (!value.is_array() || value.size() != 3 || !reader.Read(euler))
                    return reader.Expected("degrees about z, or [x, y, z]");
                // glm builds the quaternion from Euler angles in radians, while the file holds
                // degrees.
                node.rotation = glm::quat(glm::radians(euler));
            } else if (key == "scale") {
                // A single number scales all three axes alike: 2 gives (2, 2, 2).
                if (value.is_number()) {
                    float k = 1;
                    if (!reader.Read(k)) return false;
                    node.scale = glm::vec3(k);
                } else {
                    glm::vec3 s{1, 1, 1};
                    if (!value.is_array() || !reader.Read(s)) return reader.Expected("a number, [x, y] or [x, y, z]");
                    // With two numbers the depth stays unscaled, so [2, 3] gives (2, 3, 1)
                    // whatever the read left in z.
                    if (value.size() == 2) s.z = 1;
                    node.scale = s;
                }
            } else if (key == "rect") {
                if (!CompileRect(value, at, index)) return false;
            }
        }
        return true;
    }

    bool CompileRect(const json& v, const std::string& path, int index) {
        if (!v.is_object()) return FailAt(path, "expected an object {anchorMin, anchorMax, pivot, pos, size, safeArea, keepDirection}, got " + Shown(v));
        // Starts from the rect the node already has, so a placed prefab can change "size" alone
        // and keep its anchors. An object without one starts from the defaults, and even an empty
        // {} gives it a rect.
        RectTransform rect = Nodes()[size_t(index)].rect.value_or(RectTransform{});
        for (auto& [key, value] : v.items()) {
            FieldReader reader(value, *this, path + "/" + key);
            bool ok = true;
            if (key == "anchorMin") ok = reader.Read(rect.anchorMin);
            else if (key == "anchorMax") ok = reader.Read(rect.anchorMax);
            else if (key == "anchor") {
                // Shorthand that puts both anchors on one point. Keys take effect in the order
                // they are stored, so an "anchorMax" after "anchor" still moves that corner.
                ok = reader.Read(rect.anchorMin);
                rect.anchorMax = rect.anchorMin;
            } else if (key == "pivot") ok = reader.Read(rect.pivot);
            else if (key == "pos") ok = reader.Read(rect.anchoredPosition);
            else if (key == "size") ok = reader.Read(rect.sizeDelta);
            else if (key == "safeArea") ok = reader.Read(rect.safeArea);
            else if (key == "keepDirection") ok = reader.Read(rect.keepDirection);
            else return FailAt(reader.Path(), "unknown key" + Suggest(key, kRectKeys) + " (a rect has " + JoinNames(kRectKeys) + ")");
            if (!ok) return false;
        }
        // The node gets the rect only after every key was read; until then the changes are in a
        // local copy.
        Nodes()[size_t(index)].rect = rect;
        return true;
    }

    // Compiles the entries into components of node `index`. When `overriding`, an entry is first
    // matched with a component the prefab already has, and adds a new one only when none is left
    // to match.
    bool CompileComponents(const json& v, const std::string& path, int index, bool overriding) {
        if (!v.is_array()) return FailAt(path, "expected an array of components, got " + Shown(v));
        std::vector<std::pair<const ComponentType*, int>> seen;  // per type: override entries so far
        for (size_t i = 0; i < v.size(); ++i) {
            const json& entry = v[i];
            std::string at = path + "/" + std::to_string(i);
            if (!entry.is_object()) return FailAt(at, "expected a component {\"type\": ..., fields...}, got " + Shown(entry));
            auto t = entry.find("type");
            if (t == entry.end()) return FailAt(at, "a component needs a \"type\"");
            if (!t->is_string()) return FailAt(at + "/type", "expected a component type name, got " + Shown(*t));
            const std::string& typeName = t->get_ref<const std::string&>();
            const ComponentType* type = registry_.Find(typeName);
            if (!type)
                return FailAt(at + "/type", "unknown component type " + Quoted(typeName) + Suggest(typeName, registry_.TypeNames()));

            // Left empty when the entry has no "enabled", so an override does not switch a
            // disabled component of the prefab back on.
            std::optional<bool> enabled;
            auto fields = std::make_shared<FieldList>();
            // Must be set before the fields are compiled: references, method calls and sprites
            // found in them are recorded against this node.
            holder_ = index;
            for (auto& [key, value] : entry.items()) {
                if (key == "type") continue;
                std::string fieldPath = at + "/" + key;
                if (key == "enabled") {
                    bool e = true;
                    if (!FieldReader(value, *this, fieldPath).Read(e)) return false;
                    enabled = e;
                    continue;
                }
                const FieldAccess* field = type->FindField(key);
                // A close match gives a suggestion; otherwise the message lists all fields of the
                // type.
                if (!field) {
                    std::vector<std::string> names;
                    for (auto& f : type->Fields()) names.push_back(f->Name());
                    std::string hint = Suggest(key, names);
                    return FailAt(fieldPath, "unknown field of " + type->Name() +
                                                 (hint.empty() ? " (fields: " + JoinNames(names) + ")" : hint));
                }
                // The value is checked and turned into a setter once, here; each instantiation
                // only applies the setter.
                auto setter = field->Compile(FieldReader(value, *this, fieldPath));
                // Seen by the user only if the field reported nothing itself, as Fail keeps the
                // first message.
                if (!setter || failed_) return FailAt(fieldPath, "cannot read this value");
                fields->push_back(std::move(setter));
            }

            TemplateNode& node = Nodes()[size_t(index)];
            TemplateComponent* target = nullptr;
            if (overriding) {
                // The nth entry of a type goes to the nth component of that type. With a prefab
                // holding Image, Text, Image, the first Image entry changes the first component,
                // the second the third one, and a third Image entry finds no match and is added.
                int nth = 0;
                auto s = std::find_if(seen.begin(), seen.end(), [&](auto& s2) { return s2.first == type; });
                if (s == seen.end()) seen.push_back({type, 1});
                else nth = s->second++;
                for (auto& c : node.components)
                    if (c.type == type && nth-- == 0) {
                        target = &c;
                        break;
                    }
            }
            if (!target) {
                // `target` points into the components vector, so it is taken after the push and
                // not used once another component is added.
                node.components.push_back(TemplateComponent{type, true, {}});
                target = &node.components.back();
            }
            if (enabled) target->enabled = *enabled;
            // An override becomes one more layer behind the prefab's and is applied after them, so
            // its values win. Its base is 0, because its references are resolved in this file's
            // own numbering. An entry without fields adds no layer.
            if (!fields->empty()) target->layers.push_back(FieldLayer{std::move(fields), 0});
        }
        return true;
    }

    // --- references ---

    void ResolveReferences() {
        // Only this file's own references are pending. Those inside a placed prefab were resolved
        // when it was compiled and are shifted by refBase.
        if (refs_.empty() && calls_.empty()) return;
        const auto& nodes = Nodes();
        // Built after the whole tree is read, so a reference may name an object further down the
        // file or one inside a placed prefab.
        children_.assign(nodes.size(), {});
        roots_.clear();
        for (size_t i = 0; i < nodes.size(); ++i)
            (nodes[i].parent < 0 ? roots_ : children_[size_t(nodes[i].parent)]).push_back(int(i));

        for (auto& ref : refs_) {
            std::string typeName;
            int node = ResolvePath(ref.text, ref.holder, ref.path, &typeName);
            // ResolvePath has already reported the failure. The first bad reference ends the pass.
            if (node < 0) return;
            // A reference to the object itself has component number -1, so a type after ':' would
            // have no meaning and is refused.
            if (ref.target.object) {
                if (!typeName.empty()) {
                    Fail(ref.path, "\"@" + ref.text + "\": a GameObject reference names no component type");
                    return;
                }
                *ref.slot = RefSlot{node, -1};
                continue;
            }
            const ComponentType* want = nullptr;
            if (!typeName.empty()) {
                want = registry_.Find(typeName);
                if (!want) {
                    Fail(ref.path, "\"@" + ref.text + "\": unknown component type " + Quoted(typeName) +
                                       Suggest(typeName, registry_.TypeNames()));
                    return;
                }
                // Checked before the search, so a type that could never fit the field is reported
                // as such and not as a missing component.
                if (!registry_.Produces(*want, ref.target.isA)) {
                    Fail(ref.path, "\"@" + ref.text + "\": a " + typeName + " is not a " + std::string(ref.target.typeName));
                    return;
                }
            }
            // Without a named type, the first component on the node that fits the field's type is
            // taken.
            int found = FindComponent(node, want ? want->Predicate() : ref.target.isA);
            if (found < 0) {
                Fail(ref.path, "dangling reference \"@" + ref.text + "\": " + Nodes()[size_t(node)].name + " has no " +
                                   (want ? typeName : std::string(ref.target.typeName)) + " component");
                return;
            }
            *ref.slot = RefSlot{node, found};
        }
        for (auto& call : calls_) {
            std::string typeName;
            int node = ResolvePath(call.text, call.holder, call.path, &typeName);
            if (node < 0) return;
            // The method fixes which type the call runs on; a type named in the path can only
            // narrow the choice.
            const ComponentType& type = call.call->method->Type();
            // "@Path:Type" picks the component the operation runs on: a type
            // that is known and is the operation's own (or made from it).
            const ComponentType* want = &type;
            if (!typeName.empty()) {
                want = registry_.Find(typeName);
                if (!want) {
                    Fail(call.path, "\"@" + call.text + "\": unknown component type " + Quoted(typeName) +
                                        Suggest(typeName, registry_.TypeNames()));
                    return;
                }
                if (!registry_.Produces(*want, type.Predicate())) {
                    Fail(call.path, "\"@" + call.text + "\": a " + typeName + " is not a " + type.Name() + " for " +
                                        call.call->method->Name());
                    return;
                }
            }
            int found = FindComponent(node, want->Predicate());
            if (found < 0) {
                Fail(call.path, "\"@" + call.text + "\": " + Nodes()[size_t(node)].name + " has no " + want->Name() +
                                    " component for " + call.call->method->Name());
                return;
            }
            call.call->target = RefSlot{node, found};
        }
    }

    // Returns the first fit in the order the components are declared, or -1. The number is the
    // place in the node's component list, which live objects match because AddComponents adds them
    // in that order.
    int FindComponent(int node, ComponentType::IsA isA) const {
        const auto& components = result_->nodes_[size_t(node)].components;
        for (size_t i = 0; i < components.size(); ++i)
            if (registry_.Produces(*components[i].type, isA)) return int(i);
        return -1;
    }

    // The one node a path names, or -1 after reporting.
    int ResolvePath(const std::string& text, int holder, const std::string& path, std::string* typeName) {
        std::string_view rest = text;
        // Only a colon in the last part of the path starts a type. "Panel/Title:Text" splits into
        // the path "Panel/Title" and the type "Text", while in "a:b/c" the colon belongs to a
        // name.
        if (size_t colon = rest.rfind(':'); colon != std::string_view::npos && rest.find('/', colon) == std::string_view::npos) {
            *typeName = std::string(rest.substr(colon + 1));
            rest = rest.substr(0, colon);
            if (typeName->empty()) {
                Fail(path, "\"@" + text + "\": empty component type after ':'");
                return -1;
            }
        }
        // Splitting always yields at least one part, so parts[0] exists even for an empty text.
        std::vector<std::string_view> parts;
        while (true) {
            size_t slash = rest.find('/');
            parts.push_back(rest.substr(0, slash));
            if (slash == std::string_view::npos) break;
            rest = rest.substr(slash + 1);
        }
        const auto& nodes = Nodes();
        // All nodes that match the path so far. Several are allowed on the way: with two top-level
        // objects named "Panel", "Panel/Title" is still clear if only one of them has a "Title".
        // The count is judged at the end.
        std::vector<int> at;
        size_t first = 0;
        // A path that starts with a dot part begins at the object holding the field; any other
        // begins with a top-level name.
        if (parts[0] == "." || parts[0] == "..") {
            if (holder < 0) {
                Fail(path, "\"@" + text + "\": a relative path needs an object holding it");
                return -1;
            }
            at = {holder};
        } else {
            for (int r : roots_)
                if (nodes[size_t(r)].name == parts[0]) at.push_back(r);
            if (at.empty()) {
                Fail(path, "dangling reference \"@" + text + "\": no top-level object named " + Quoted(parts[0]));
                return -1;
            }
            // The first name has been used up to pick the top-level objects. A relative path keeps
            // 0, so its leading "." or ".." is handled in the loop.
            first = 1;
        }
        for (size_t i = first; i < parts.size(); ++i) {
            std::string_view part = parts[i];
            std::vector<int> next;
            // Happens for "A//B" or a slash at the end.
            if (part.empty()) {
                Fail(path, "\"@" + text + "\": empty name in the path");
                return -1;
            }
            if (part == ".") continue;
            if (part == "..") {
                for (int n : at) {
                    int p = nodes[size_t(n)].parent;
                    if (p < 0) {
                        Fail(path, "\"@" + text + "\": goes above the top of " + result_->file_);
                        return -1;
                    }
                    // Siblings lead to the same parent, which must count once, or the path would
                    // look ambiguous.
                    if (std::find(next.begin(), next.end(), p) == next.end()) next.push_back(p);
                }
            } else {
                for (int n : at)
                    for (int c : children_[size_t(n)])
                        if (nodes[size_t(c)].name == part) next.push_back(c);
                if (next.empty()) {
                    // With several nodes matched so far there is no single name to show, so the
                    // message says "there".
                    std::string where = at.size() == 1 ? nodes[size_t(at[0])].name : std::string("there");
                    Fail(path, "dangling reference \"@" + text + "\": no object named " + Quoted(part) + " under " + where);
                    return -1;
                }
            }
            at = std::move(next);
        }
        // Refused instead of taking the first match, so a second object of the same name cannot
        // quietly redirect a reference.
        if (at.size() > 1) {
            Fail(path, "\"@" + text + "\" matches " + std::to_string(at.size()) +
                           " objects; a referenced path must name exactly one");
            return -1;
        }
        return at[0];
    }

    SceneCache& cache_;
    const ComponentRegistry& registry_;
    // The files being compiled right now, outermost first, shared with the nested SceneCache::Get
    // calls.
    std::vector<std::string>& including_;
    std::shared_ptr<SceneTemplate> result_;
    std::vector<PendingRef> refs_;
    std::vector<PendingCall> calls_;
    // Children by node number. Like roots_, it is empty until ResolveReferences fills it, so
    // ResolvePath works only from there.
    std::vector<std::vector<int>> children_;
    std::vector<int> roots_;
    // The node whose components are being compiled, or -1 before the first.
    int holder_ = -1;
    bool failed_ = false;
    std::string error_;
};

// --- SceneTemplate -------------------------------------------------------------------------

std::vector<std::string> SceneTemplate::Sprites(int first) const {
    std::vector<std::string> out;
    const int begin = first < 0 ? 0 : first;
    const int end = first < 0 ? int(nodes_.size()) : SubtreeEnd(first);
    for (int i = begin; i < end; ++i) {
        const TemplateNode& n = nodes_[size_t(i)];
        // Skips what Instantiate would hold back. `first` itself is exempt, because a held-back
        // node asks for its own sprites just before it is made.
        if (i != first && n.parent >= 0 && !n.active && nodes_[size_t(n.parent)].childrenOnDemand) {
            i = SubtreeEnd(i) - 1;  // made (and prepared) when it is shown
            continue;
        }
        for (const std::string& id : n.sprites)
            if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    return out;
}

// Follows a path from the top-level objects down and returns the first match at each level, or -1.
// An empty path also gives -1. Unlike a reference in a file, a name that occurs twice is no error
// here.
int SceneTemplate::Find(std::string_view path) const {
    int parent = -1;
    int begin = 0, end = int(nodes_.size());
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        int found = -1;
        // Jumping by SubtreeEnd goes from sibling to sibling without entering their children.
        for (int i = begin; i < end; i = SubtreeEnd(i))
            if (nodes_[size_t(i)].parent == parent && nodes_[size_t(i)].name == name) {
                found = i;
                break;
            }
        if (found < 0) return -1;
        parent = found;
        // The children of a node lie between the node and its subtree's end, so the next name is
        // looked for in that range only.
        begin = found + 1;
        end = SubtreeEnd(found);
    }
    return parent;
}

std::vector<int> SceneTemplate::Children(int node) const {
    std::vector<int> out;
    if (node < 0 || node >= int(nodes_.size())) return out;
    // For a tree with ends 4, 3, 3, 4, node 0 yields 1, jumps to 3 and stops at 4: its children
    // are 1 and 3.
    for (int i = node + 1; i < SubtreeEnd(node); i = SubtreeEnd(i)) out.push_back(i);
    return out;
}

size_t SceneTemplate::RootCount() const {
    return size_t(std::count_if(nodes_.begin(), nodes_.end(), [](const TemplateNode& n) { return n.parent < 0; }));
}

// Sets what belongs to the object itself and leaves components to AddComponents, because a
// held-back node gets this part at once and its components later. `layers` holds this world's
// numbers, indexed like layerNames_.
void SceneTemplate::MakeNode(World& world, const TemplateNode& n, GameObject* o, const std::vector<int>& layers) const {
    (void)world;
    if (n.tag != "Untagged") o->SetTag(n.tag);
    o->SetLayer(n.layerName >= 0 ? layers[size_t(n.layerName)] : n.layer);
    o->SetLocalPosition(n.position);
    o->SetLocalRotation(n.rotation);
    o->SetLocalScale(n.scale);
    if (n.rect) o->AddRect() = *n.rect;
    if (!n.active) o->SetActive(false);
}

namespace {

// Adds the components in declared order. Binding, references and RunBound pair component j of the
// object with entry j of the node, so the object must have none before this call.
void AddComponents(GameObject& o, const TemplateNode& n) {
    for (const TemplateComponent& tc : n.components) {
        std::unique_ptr<Component> c = tc.type->Create();
        // Switched off while still unattached, so the object never receives it enabled.
        if (!tc.enabled) c->SetEnabled(false);
        o.AddComponent(std::move(c), tc.type->Traits());
    }
}

} // namespace

// One instantiation of a template that holds some subtrees back: what its
// made objects are (by node), and the component entries whose references
// reached into held-back nodes, to be set again when those are made.
class FoldedNodes {
public:
    // One component with fields that pointed at nodes not yet made. The Ref lets Unfold notice
    // that the component has been destroyed in the meantime.
    struct Waiting {
        Ref<Component> component;
        int node = 0, index = 0;   // the component: node, and its place among the node's components
        std::vector<std::pair<int, int>> setters;  // (layer, setter) of the fields that missed
        std::vector<int> missed;   // the nodes they refer to that were not made
    };
    // Keeps the template alive as long as a held-back node may need it, even if the cache lets it
    // go.
    std::shared_ptr<const SceneTemplate> keep;  // null for a template not held by a shared_ptr
    const SceneTemplate* tmpl = nullptr;
    // Indexed by node number and empty for nodes not made. Refs are needed because objects can be
    // destroyed between the first instantiation and the unfolding.
    std::vector<Ref<GameObject>> objects;
    std::vector<int> layers;
    std::vector<Waiting> waiting;

    // Sets the fields of component j of node i (all, or only `only`); notes
    // the fields that could not reach their objects.
    void Bind(GameObject* const* made, int i, size_t j, Component& c,
              const std::vector<std::pair<int, int>>* only = nullptr) {
        const TemplateComponent& declared = tmpl->Nodes()[size_t(i)].components[j];
        Waiting w{&c, i, int(j), {}, {}};
        auto apply = [&](int l, int k) {
            const FieldLayer& layer = declared.layers[size_t(l)];
            const size_t before = w.missed.size();
            // A setter that cannot reach its object adds the node to `missed`. Comparing the
            // length before and after shows which setter that was.
            BindContext ctx{made, layer.refBase, &w.missed};
            (*layer.fields)[size_t(k)]->Apply(c, ctx);
            if (w.missed.size() != before) w.setters.emplace_back(l, k);
        };
        if (only) {
            for (auto [l, k] : *only) apply(l, k);
        } else {
            // Layers run in order, so overrides are applied after the prefab's values.
            for (size_t l = 0; l < declared.layers.size(); ++l)
                for (size_t k = 0; k < declared.layers[l].fields->size(); ++k) apply(int(l), int(k));
        }
        if (!w.setters.empty()) waiting.push_back(std::move(w));
    }

    // Makes the content of a held-back node whose bare object already exists. It works in the
    // order of Instantiate: objects, then fields, then RunBound. In between it repeats the fields
    // of outside components that had pointed in here in vain.
    void Unfold(GameObject& root, int first) {
        const auto& nodes = tmpl->Nodes();
        const int end = tmpl->SubtreeEnd(first);
        World& world = *root.GetWorld();
        world.BeginBatch();
        AddComponents(root, nodes[size_t(first)]);
        objects[size_t(first)] = &root;
        std::vector<Ref<GameObject>> held;  // folded roots met inside: held back again
        for (int i = first + 1; i < end; ++i) {
            const TemplateNode& n = nodes[size_t(i)];
            GameObject* parent = objects[size_t(n.parent)].Get();
            // The whole subtree is skipped, since a child cannot be made without its parent.
            if (!parent) {  // under a held-back child, or gone
                i = tmpl->SubtreeEnd(i) - 1;
                continue;
            }
            GameObject* o = world.CreateObject(n.name, parent);
            tmpl->MakeNode(world, n, o, layers);
            objects[size_t(i)] = o;
            // A held-back node inside this one gets its bare object only and waits for its own
            // turn.
            if (!n.active && nodes[size_t(n.parent)].childrenOnDemand) {
                Hold(*o, i);
                i = tmpl->SubtreeEnd(i) - 1;
                continue;
            }
            AddComponents(*o, n);
        }
        // Plain pointers for this pass, taken after all objects are made. Destroyed or unmade ones
        // are null.
        std::vector<GameObject*> made(objects.size());
        for (size_t i = 0; i < objects.size(); ++i) made[i] = objects[i].Get();
        for (int i = first; i < end; ++i) {
            GameObject* o = made[size_t(i)];
            // A folded object has no components yet, so there is nothing to pair with the declared
            // entries.
            if (!o || o->Folded()) continue;
            const auto& components = o->Components();
            for (size_t j = 0; j < nodes[size_t(i)].components.size(); ++j) Bind(made.data(), i, j, *components[j]);
        }
        // Entries elsewhere that pointed in here get their fields again.
        std::vector<Waiting> again;
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (!it->component) {
                it = waiting.erase(it);
                continue;
            }
            bool reaches = std::any_of(it->missed.begin(), it->missed.end(), [&](int n) { return n >= first && n < end; });
            // Entries from inside the range were bound a moment ago. If they still miss something,
            // it is a deeper held-back node, and they go on waiting.
            if (reaches && (it->node < first || it->node >= end)) {
                // Moved out first and bound after the loop, because Bind may append to `waiting`
                // and that would invalidate the iterator.
                again.push_back(std::move(*it));
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        for (Waiting& w : again)
            if (Component* c = w.component.Get()) Bind(made.data(), w.node, size_t(w.index), *c, &w.setters);
        // Runs once all fields are set. Outside components that only had fields repeated are not
        // run again.
        for (int i = first; i < end; ++i) {
            GameObject* o = made[size_t(i)];
            if (!o || o->Folded()) continue;
            const auto& declared = nodes[size_t(i)].components;
            for (size_t j = 0; j < declared.size(); ++j) declared[j].type->RunBound(*o->Components()[j]);
        }
        world.EndBatch({&root});
    }

    void Hold(GameObject& o, int node);
    // Weak on purpose: a strong pointer to itself would keep this object alive for good. The
    // HeldNodes own it.
    std::weak_ptr<FoldedNodes> self_;
};

namespace {
// The content attached to one held-back object. All held-back nodes of an instantiation share one
// FoldedNodes, which goes away with the last of them.
class HeldNode final : public FoldedContent {
public:
    HeldNode(std::shared_ptr<FoldedNodes> scene, int node) : scene_(std::move(scene)), node_(node) {}
    void Unfold(GameObject& root) override { scene_->Unfold(root, node_); }
    std::vector<std::string> Sprites() const override { return scene_->tmpl->Sprites(node_); }

private:
    std::shared_ptr<FoldedNodes> scene_;
    int node_;
};
} // namespace

void FoldedNodes::Hold(GameObject& o, int node) {
    // The content refers back to this instantiation; it lives as long as a held-back child does.
    std::shared_ptr<FoldedNodes> self = self_.lock();
    o.SetFoldedContent(std::make_unique<HeldNode>(self, node));
}

std::vector<GameObject*> SceneTemplate::Instantiate(World& world, GameObject* parent) const {
    // Looked up once per instantiation, because the same name may have another number in another
    // world.
    std::vector<int> layers(layerNames_.size());
    for (size_t i = 0; i < layerNames_.size(); ++i) layers[i] = world.LayerFromName(layerNames_[i]);

    // Indexed by node number; null marks a node below a held-back one that was not made.
    std::vector<GameObject*> created(nodes_.size());
    std::vector<GameObject*> roots;
    std::vector<int> held;  // nodes whose content waits until they are first shown
    // The batch stays open until every field is set, so that components are not started half
    // filled.
    world.BeginBatch();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const TemplateNode& n = nodes_[i];
        // The parent has been made already, because it comes earlier in the list. Top-level nodes
        // go under `parent`, which may be null.
        GameObject* o = world.CreateObject(n.name, n.parent >= 0 ? created[size_t(n.parent)] : parent);
        MakeNode(world, n, o, layers);
        created[i] = o;
        if (n.parent < 0) roots.push_back(o);
        if (n.parent >= 0 && !n.active && nodes_[size_t(n.parent)].childrenOnDemand) {
            held.push_back(int(i));
            // The loop's own increment then lands on the first node behind the subtree. The object
            // exists, but has neither components nor children.
            i = size_t(ends_[i] - 1);
            continue;
        }
        AddComponents(*o, n);
    }
    std::shared_ptr<FoldedNodes> folded;
    if (!held.empty()) {
        folded = std::make_shared<FoldedNodes>();
        folded->self_ = folded;
        // Null when the template is not owned by a shared_ptr; such a template must outlive the
        // held-back objects, since `tmpl` is a plain pointer.
        folded->keep = weak_from_this().lock();
        folded->tmpl = this;
        folded->layers = layers;
        folded->objects.assign(created.begin(), created.end());
    }
    for (size_t i = 0; i < nodes_.size(); ++i) {
        GameObject* o = created[i];
        if (!o) continue;
        const auto& components = o->Components();
        const auto& declared = nodes_[i].components;
        // Hold has not run yet, so Folded() cannot tell here. Having fewer components than
        // declared shows that the node was held back.
        if (folded && o->Components().size() < declared.size()) continue;  // held back
        for (size_t j = 0; j < declared.size(); ++j) {
            // Goes through Bind so that references into held-back nodes are noted and repeated
            // later. Without held-back nodes the plain loop below is enough.
            if (folded) {
                folded->Bind(created.data(), int(i), j, *components[j]);
                continue;
            }
            for (const FieldLayer& layer : declared[j].layers) {
                BindContext ctx{created.data(), layer.refBase};
                for (const auto& setter : *layer.fields) setter->Apply(*components[j], ctx);
            }
        }
    }
    if (folded)
        for (int i : held) folded->Hold(*created[size_t(i)], i);
    // A pass of its own, so RunBound finds the fields of all made components set, not just those
    // of earlier nodes.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        GameObject* o = created[i];
        if (!o || o->Folded()) continue;
        const auto& declared = nodes_[i].components;
        for (size_t j = 0; j < declared.size(); ++j) declared[j].type->RunBound(*o->Components()[j]);
        // An object placed under a parent is not top-level in the world, so the flag has no effect
        // then.
        if (nodes_[i].persistent && !parent && nodes_[i].parent < 0) world.KeepAcrossScenes(o);
    }
    world.EndBatch(roots);
    return roots;
}

// --- SceneCache ---------------------------------------------------------------------------

SceneCache::SceneCache(std::string assetsDir, const ComponentRegistry& registry)
    : assetsDir_(std::move(assetsDir)), registry_(registry) {}
SceneCache::~SceneCache() = default;

// Gives the one spelling under which a file is cached, or an empty string for a path that is not
// accepted. It works on the text alone: "ui/../a.json" becomes "a.json" whether or not "ui"
// exists.
std::string SceneCache::NormalPath(const std::string& file) {
    if (file.empty()) return {};
    std::filesystem::path p = std::filesystem::path(file).lexically_normal();
    if (p.is_absolute() || p.has_root_name() || p.empty()) return {};
    std::string s = p.generic_string();
    // After normalizing, a path that leaves the assets folder begins with "..", and one that names
    // a folder ends in a slash.
    if (s == "." || s.rfind("..", 0) == 0 || s.back() == '/') return {};
    return s;
}

// True only for a file already compiled; the disk is not looked at.
bool SceneCache::Contains(const std::string& file) const { return files_.count(NormalPath(file)) > 0; }

bool SceneCache::Contains(const std::string& file,
                          const std::vector<std::pair<std::string, std::string>>& words) const {
    if (words.empty()) return Contains(file);
    const std::string name = NormalPath(file);
    return !name.empty() && files_.count(WordsKey(name, words)) > 0;
}

void SceneCache::Adopt(SceneCache& other) {
    // emplace does not overwrite, so where both caches know a name this one keeps its own
    // template. The other cache is empty afterwards either way.
    for (auto& [name, compiled] : other.files_) files_.emplace(name, std::move(compiled));
    other.files_.clear();
}

std::string SceneCache::WordsKey(const std::string& name,
                                 const std::vector<std::pair<std::string, std::string>>& words) {
    // For "stage.json" with stage = 3 the key is "stage.json?stage=3&". The order of the words
    // counts, so the same words in another order are compiled again.
    std::string key = name + "?";
    for (auto& [word, value] : words) key += word + "=" + value + "&";
    return key;
}

std::shared_ptr<const SceneTemplate> SceneCache::Get(const std::string& file, std::string* error) {
    std::vector<std::string> including;
    Failure failure = Failure::None;
    return Get(file, including, error, &failure);
}

std::shared_ptr<const SceneTemplate> SceneCache::Get(const std::string& file, std::vector<std::string>& including,
                                                     std::string* error, Failure* failure) {
    // `failure` is written without a test and must not be null, while `error` may be. Both are
    // left alone on success.
    std::string name = NormalPath(file);
    if (name.empty()) {
        if (error) *error = "[" + file + "] not a file under the assets folder";
        *failure = Failure::Invalid;
        return nullptr;
    }
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::string text, why;
    if (!ReadTextFile((std::filesystem::path(assetsDir_) / name).string(), text, why)) {
        if (error) *error = "[" + name + "] " + why;
        *failure = why == "no such file" || why == "a folder, not a file" ? Failure::Missing : Failure::Unreadable;
        return nullptr;
    }
    // Listed only while it is being compiled. It is removed again afterwards, so the same prefab
    // can be placed twice side by side without looking like a cycle.
    including.push_back(name);
    SceneCompiler compiler(*this, name, including);
    std::shared_ptr<const SceneTemplate> result = compiler.Compile(text, error);
    including.pop_back();
    if (!result) {
        *failure = Failure::Invalid;
        return nullptr;
    }
    // Only a success is stored, so a file that failed is read again at the next call.
    files_[name] = result;
    return result;
}

std::shared_ptr<const SceneTemplate> SceneCache::Get(const std::string& file,
                                                     const std::vector<std::pair<std::string, std::string>>& words,
                                                     std::string* error) {
    if (words.empty()) return Get(file, error);
    const std::string name = NormalPath(file);
    if (name.empty()) {
        if (error) *error = "[" + file + "] not a file under the assets folder";
        return nullptr;
    }
    // Each set of values has its own template, since the words change the text before it is
    // compiled.
    const std::string key = WordsKey(name, words);
    if (auto it = files_.find(key); it != files_.end()) return it->second;
    std::string text, why;
    if (!ReadTextFile((std::filesystem::path(assetsDir_) / name).string(), text, why)) {
        if (error) *error = "[" + name + "] " + why;
        return nullptr;
    }
    // Words are replaced one after another, so a marker for a later word inside an earlier value
    // is replaced too.
    for (auto& [word, value] : words) {
        // A whole string that is a number's word becomes that number, and one
        // whose value is a JSON array or object that value, so a template
        // stays a JSON file: "StageLevel": "{{stage}}" -> 3.
        const bool number = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        // Numbers here are plain digits: "12" loses its quotes, while "-1" and "1.5" remain
        // strings.
        const bool structure = !value.empty() && (value.front() == '[' || value.front() == '{');
        if (number || structure) {
            const std::string quoted = "\"{{" + word + "}}\"";
            // The search goes on behind the inserted value, so a value holding its own marker
            // cannot keep the loop going.
            for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + value.size()))
                text.replace(at, quoted.size(), value);
        }
        // Handles what is left, such as a marker inside a longer string: "Stage {{stage}}" becomes
        // "Stage 3".
        const std::string from = "{{" + word + "}}";
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + value.size()))
            text.replace(at, from.size(), value);
    }
    // The words reach this text only. Prefabs placed in it are fetched by plain path, without
    // replacement.
    std::shared_ptr<const SceneTemplate> result = CompileText(name, text, error);
    if (result) files_[key] = result;
    return result;
}

std::shared_ptr<const SceneTemplate> SceneCache::CompileText(const std::string& file, const std::string& text,
                                                             std::string* error) {
    // Starts with the text's own name, so a prefab that places this file is reported as a cycle. A
    // name that is no valid path is used unchanged, for messages only. The result is not cached
    // here; that is left to the caller.
    std::vector<std::string> including{NormalPath(file)};
    SceneCompiler compiler(*this, including.back().empty() ? file : including.back(), including);
    return compiler.Compile(text, error);
}

} // namespace rb
