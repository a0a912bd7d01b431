/*
 * Turns the text of a build list into an ordered table of scenes, each with an index, a unique
 * name and a file path under the assets folder. Load picks the file through FileOf, reads it and
 * hands the text to Parse, which checks each entry and has Expand replace a template entry by the
 * scenes it stands for. Both kinds then pass the same path and name checks before they join the
 * list. The first problem ends the read: the caller gets no list, and one message naming the file
 * and the JSON path, if it passed a place for it.
 */
#include "platform/scene/BuildList.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonText.h"
#include "platform/scene/SceneFile.h"

namespace rb {
namespace {

using json = nlohmann::ordered_json;

// Gives false so that a caller can write the message and leave in one statement. A null `error`
// just drops the message.
bool Fail(std::string* error, const std::string& file, const std::string& path, const std::string& message) {
    if (error) *error = "[" + file + "] " + path + ": " + message;
    return false;
}

// A name given that is no string: the JSON path of the object, else "".
std::string NamedOddly(const json& o) {
    auto it = o.find("name");
    return it != o.end() && !it->is_string() ? "expected the name as a string, got " + ClipForMessage(it->dump()) : "";
}

// Gives the first child with this name, so a later twin can't be reached. Entries that are no
// objects, or have no string name, are passed over. The pointer goes into `list` and holds only as
// long as that document lives.
const json* FindChild(const json& list, const std::string& name) {
    if (!list.is_array()) return nullptr;
    for (const json& o : list) {
        if (!o.is_object()) continue;
        auto it = o.find("name");
        if (it != o.end() && it->is_string() && it->get_ref<const std::string&>() == name) return &o;
    }
    return nullptr;
}

// The scenes of an "each" entry: one per child of `under` in `source` that
// places a prefab.
bool Expand(const json& e, const std::string& assetsDir, const std::string& file, const std::string& at,
            std::vector<SceneEntry>& out, std::string* error) {
    // Keys and value types are checked before anything is read, so the get<std::string>() calls
    // below can't meet another type.
    for (auto& [key, value] : e.items()) {
        if (key != "each" && key != "under" && key != "file")
            return Fail(error, file, at + "/" + key, "unknown key (a template entry has each, under, file)");
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            return Fail(error, file, at + "/" + key, "expected a non-empty string, got " + value.dump());
    }
    // `e` is const, and operator[] on a const JSON object must not be asked for a missing key, so
    // both are tested first.
    if (!e.contains("under") || !e.contains("file"))
        return Fail(error, file, at, "a template entry needs \"each\", \"under\" and \"file\"");
    const std::string source = SceneCache::NormalPath(e["each"].get<std::string>());
    if (source.empty()) return Fail(error, file, at + "/each", "not a file under the assets folder");
    std::string text, why;
    json doc;
    if (!ReadTextFile((std::filesystem::path(assetsDir) / source).string(), text, why))
        return Fail(error, file, at + "/each", source + ": " + why);
    if (!ReadJson(text, doc, why)) return Fail(error, file, at + "/each", source + ": not valid JSON: " + why);
    const json* node = nullptr;
    const json* list = doc.is_object() && doc.contains("objects") ? &doc["objects"] : nullptr;
    // Grows with each step of the walk, for messages only: if "Levels" is the third object of the
    // source, it becomes "/objects/2/children".
    std::string where = "/objects";  // the JSON path of `list` in the source
    std::stringstream path(e["under"].get<std::string>());
    // Walks "A/B" one name at a time: A among the top objects, then B among A's children. `node`
    // ends at the last part and `list` at its children.
    for (std::string part; std::getline(path, part, '/');) {
        node = list ? FindChild(*list, part) : nullptr;
        if (!node) return Fail(error, file, at + "/under", source + " has no object " + e["under"].dump());
        where += "/" + std::to_string(node - &(*list)[0]) + "/children";
        // An object without children leaves `list` null. As the last part of the path that gives
        // no scenes and is no error; with a part still to come, the next step fails.
        list = node->contains("children") ? &(*node)["children"] : nullptr;
    }
    std::vector<SceneEntry> made;
    if (list && list->is_array())
        for (size_t i = 0; i < list->size(); ++i) {
            const json& child = (*list)[i];
            // Only children that place a prefab become scenes; the rest are skipped without a
            // message, before their name is looked at.
            if (!child.is_object() || !child.contains("prefab") || !child["prefab"].is_string()) continue;
            if (std::string odd = NamedOddly(child); !odd.empty())
                return Fail(error, file, at + "/each",
                            source + " " + where + "/" + std::to_string(i) + "/name: " + odd);
            SceneEntry entry;
            entry.file = e["file"].get<std::string>();
            const std::string prefab = child["prefab"].get<std::string>();
            auto named = child.find("name");
            // A child without a name takes the prefab's file name: "levels/level01.json" gives
            // "level01".
            entry.name = named != child.end() ? named->get<std::string>() : std::filesystem::path(prefab).stem().string();
            // What the source scene sets on its placement (a component with
            // fields that name objects of that scene) goes with the level.
            auto components = child.find("components");
            const std::string own = components != child.end() ? components->dump() : "[]";
            // `made` has not grown yet, so its size is this scene's position among the prefab
            // children alone. Children prefab, plain, prefab get the stages 0 and 1, and "stages"
            // is 2 for both.
            entry.vars = {{"prefab", prefab}, {"name", entry.name}, {"stage", std::to_string(made.size())},
                          {"source", source}, {"components", own}};
            made.push_back(std::move(entry));
        }
    // The total is known only after the loop above, so it is added in a second pass. `out` is
    // filled last and stays untouched when an entry fails.
    for (SceneEntry& entry : made) entry.vars.emplace_back("stages", std::to_string(made.size()));
    for (SceneEntry& entry : made) out.push_back(std::move(entry));
    return true;
}

} // namespace

// The allowed characters leave out '/' and '.', so a build name can't point outside the scenes
// folder. An empty result means a bad name; Load reports it.
std::string BuildList::FileOf(const std::string& build) {
    if (build.empty() || build == "default") return kFile;
    for (char ch : build)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-')) return {};
    return "scenes/build-" + build + ".json";
}

std::vector<std::string> BuildList::Files(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    // With the error_code forms, a missing or unreadable scenes folder ends the loop instead of
    // throwing, and the result is then empty or partial.
    for (auto it = fs::directory_iterator(fs::path(assetsDir) / "scenes", ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file() && it->path().extension() == ".json" &&
            (name == "build.json" || name.rfind("build-", 0) == 0))
            out.push_back("scenes/" + name);
    }
    // Directory order is unspecified, so sorting makes the result repeatable. '-' sorts before
    // '.', which puts "scenes/build-x.json" ahead of "scenes/build.json".
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<BuildList> BuildList::Load(const std::string& assetsDir, std::string* error, const std::string& build) {
    const std::string file = FileOf(build);
    if (file.empty()) {
        if (error) *error = "[build " + build + "] a build is named with lower-case letters, digits and '-'";
        return std::nullopt;
    }
    std::string text, why;
    if (!ReadTextFile((std::filesystem::path(assetsDir) / file).string(), text, why)) {
        if (error) *error = "[" + file + "] " + (why == "no such file" ? why + " under " + assetsDir : why);
        return std::nullopt;
    }
    return Parse(text, error, assetsDir, file);
}

std::optional<BuildList> BuildList::Parse(const std::string& text, std::string* error, const std::string& assetsDir,
                                          const std::string& file) {
    json doc;
    std::string jsonError;
    if (!ReadJson(text, doc, jsonError)) {
        if (error) *error = "[" + file + "] not valid JSON: " + jsonError;
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Fail(error, file, "/", "expected {\"scenes\": [...]}");
        return std::nullopt;
    }
    for (auto& [key, value] : doc.items())
        if (key != "scenes") {
            Fail(error, file, "/" + key, "unknown key (the build list has scenes)");
            return std::nullopt;
        }
    BuildList list;
    list.file_ = file;
    const json& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const json& e = scenes[i];
        std::string at = "/scenes/" + std::to_string(i);
        // A plain entry is one blank SceneEntry filled in below; a template swaps it for what
        // Expand makes, which may be none.
        std::vector<SceneEntry> entries(1);
        if (e.is_object() && e.contains("each")) {
            entries.clear();
            if (!Expand(e, assetsDir, file, at, entries, error)) return std::nullopt;
        }
        for (SceneEntry& entry : entries) {
            // The index counts scenes, not entries of the file: a plain entry, a template giving
            // three scenes and another plain entry get 0, then 1 to 3, then 4. `at` keeps the
            // entry's position in the file.
            entry.index = int(list.scenes_.size());
            entry.list = file;
            // Expand always fills `vars` and a plain entry has none, so this tells the two apart.
            if (!entry.vars.empty()) {
                // made from a template: checked like a plain entry below
            } else if (e.is_string()) {
                entry.file = e.get<std::string>();
                entry.name = std::filesystem::path(entry.file).stem().string();
            } else if (e.is_object()) {
                for (auto& [key, value] : e.items()) {
                    if (key != "name" && key != "file") {
                        Fail(error, file, at + "/" + key, "unknown key (a scene has name, file)");
                        return std::nullopt;
                    }
                    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                        Fail(error, file, at + "/" + key, "expected a non-empty string, got " + value.dump());
                        return std::nullopt;
                    }
                }
                if (!e.contains("file")) {
                    Fail(error, file, at, "a scene needs a \"file\"");
                    return std::nullopt;
                }
                entry.file = e["file"].get<std::string>();
                entry.name = e.contains("name") ? e["name"].get<std::string>()
                                                : std::filesystem::path(entry.file).stem().string();
            } else {
                Fail(error, file, at, "expected {\"name\": ..., \"file\": ...} or a file path, got " + e.dump());
                return std::nullopt;
            }
            // The normal form is what gets stored; an empty one means the path can't be used.
            std::string normal = SceneCache::NormalPath(entry.file);
            if (normal.empty()) {
                Fail(error, file, at, "\"" + entry.file + "\" is not a file under the assets folder");
                return std::nullopt;
            }
            entry.file = normal;
            // Names are compared across the whole list, so a scene made from a template also
            // clashes with a plain one of the same name.
            if (list.Find(entry.name)) {
                Fail(error, file, at, "a second scene named \"" + entry.name + "\"");
                return std::nullopt;
            }
            list.scenes_.push_back(std::move(entry));
        }
    }
    return list;
}

const SceneEntry* BuildList::At(int index) const {
    return index >= 0 && index < int(scenes_.size()) ? &scenes_[size_t(index)] : nullptr;
}

const SceneEntry* BuildList::Find(std::string_view indexOrName) const {
    int index = -1;
    auto [end, ec] = std::from_chars(indexOrName.data(), indexOrName.data() + indexOrName.size(), index);
    // Only text that is a number to its last character counts as an index: "1" goes to At, while
    // "1b" is looked up as a name. A number out of range gives null and is not tried as a name.
    if (ec == std::errc() && end == indexOrName.data() + indexOrName.size() && !indexOrName.empty()) return At(index);
    for (auto& s : scenes_)
        if (s.name == indexOrName) return &s;
    return nullptr;
}

std::string BuildList::EntryError(const SceneEntry& entry, const std::string& error) {
    const std::string own = "[" + entry.file + "] ";
    if (error.rfind(own, 0) != 0) return error;
    const std::string why = error.substr(own.size());
    // Only these reasons mean the file itself could not be read, so the message moves to the
    // list's entry. Other errors are about the contents and keep pointing into the scene file.
    if (why != "no such file" && why != "a folder, not a file" && why.rfind("unreadable", 0) != 0) return error;
    return "[" + entry.list + "] /scenes/" + std::to_string(entry.index) + ": " + entry.file + ": " + why;
}

} // namespace rb
