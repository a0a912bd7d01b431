#include "platform/scene/BuildList.h"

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

bool Fail(std::string* error, const std::string& path, const std::string& message) {
    if (error) *error = std::string("[") + BuildList::kFile + "] " + path + ": " + message;
    return false;
}

} // namespace

std::optional<BuildList> BuildList::Load(const std::string& assetsDir, std::string* error) {
    std::string text, why;
    if (!ReadTextFile((std::filesystem::path(assetsDir) / kFile).string(), text, why)) {
        if (error) *error = std::string("[") + kFile + "] " + (why == "no such file" ? why + " under " + assetsDir : why);
        return std::nullopt;
    }
    return Parse(text, error);
}

std::optional<BuildList> BuildList::Parse(const std::string& text, std::string* error) {
    json doc;
    std::string jsonError;
    if (!ReadJson(text, doc, jsonError)) {
        if (error) *error = std::string("[") + kFile + "] not valid JSON: " + jsonError;
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Fail(error, "/", "expected {\"scenes\": [...]}");
        return std::nullopt;
    }
    for (auto& [key, value] : doc.items())
        if (key != "scenes") {
            Fail(error, "/" + key, "unknown key (the build list has scenes)");
            return std::nullopt;
        }
    BuildList list;
    const json& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const json& e = scenes[i];
        std::string at = "/scenes/" + std::to_string(i);
        SceneEntry entry;
        entry.index = int(i);
        if (e.is_string()) {
            entry.file = e.get<std::string>();
            entry.name = std::filesystem::path(entry.file).stem().string();
        } else if (e.is_object()) {
            for (auto& [key, value] : e.items()) {
                if (key != "name" && key != "file") {
                    Fail(error, at + "/" + key, "unknown key (a scene has name, file)");
                    return std::nullopt;
                }
                if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                    Fail(error, at + "/" + key, "expected a non-empty string, got " + value.dump());
                    return std::nullopt;
                }
            }
            if (!e.contains("file")) {
                Fail(error, at, "a scene needs a \"file\"");
                return std::nullopt;
            }
            entry.file = e["file"].get<std::string>();
            entry.name = e.contains("name") ? e["name"].get<std::string>()
                                            : std::filesystem::path(entry.file).stem().string();
        } else {
            Fail(error, at, "expected {\"name\": ..., \"file\": ...} or a file path, got " + e.dump());
            return std::nullopt;
        }
        std::string normal = SceneCache::NormalPath(entry.file);
        if (normal.empty()) {
            Fail(error, at, "\"" + entry.file + "\" is not a file under the assets folder");
            return std::nullopt;
        }
        entry.file = normal;
        if (list.Find(entry.name)) {
            Fail(error, at, "a second scene named \"" + entry.name + "\"");
            return std::nullopt;
        }
        list.scenes_.push_back(std::move(entry));
    }
    return list;
}

const SceneEntry* BuildList::At(int index) const {
    return index >= 0 && index < int(scenes_.size()) ? &scenes_[size_t(index)] : nullptr;
}

const SceneEntry* BuildList::Find(std::string_view indexOrName) const {
    int index = -1;
    auto [end, ec] = std::from_chars(indexOrName.data(), indexOrName.data() + indexOrName.size(), index);
    if (ec == std::errc() && end == indexOrName.data() + indexOrName.size() && !indexOrName.empty()) return At(index);
    for (auto& s : scenes_)
        if (s.name == indexOrName) return &s;
    return nullptr;
}

std::string BuildList::EntryError(const SceneEntry& entry, const std::string& error) {
    const std::string own = "[" + entry.file + "] ";
    if (error.rfind(own, 0) != 0) return error;
    const std::string why = error.substr(own.size());
    if (why != "no such file" && why != "a folder, not a file" && why.rfind("unreadable", 0) != 0) return error;
    return std::string("[") + kFile + "] /scenes/" + std::to_string(entry.index) + ": " + entry.file + ": " + why;
}

} // namespace rb
