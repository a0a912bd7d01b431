/*
 * Copies one level's riddle, hint and completion text from a central scene file onto the labels of
 * the current scene. OnCreate calls TextOf for each label that is set, and TextOf reads the JSON,
 * looks up an object path by list name and index, then walks the object tree to that path. A
 * failed lookup comes back as a message that OnCreate logs, leaving that label as it was. The
 * source file is read and parsed afresh for each label.
 */
#include "navigation/StageTexts.h"

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonText.h"
#include "platform/scene/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/LocalizedText.h"

namespace {
using json = nlohmann::ordered_json;

// The result points into the given list, so the JSON document must outlive it. With duplicate
// names the first match wins.
const json* Named(const json& list, const std::string& name) {
    if (!list.is_array()) return nullptr;
    for (const json& o : list)
        if (o.is_object() && o.value("name", std::string()) == name) return &o;
    return nullptr;
}

// Returns an empty string so that a caller can report and leave in one statement; a null error
// drops the message.
std::string Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return {};
}
} // namespace

std::string StageTexts::TextOf(const std::string& assetsDir, const std::string& source, const std::string& field,
                               int index, std::string* error, std::string* key) {
    std::string text, why;
    json doc;
    if (!rb::ReadTextFile((std::filesystem::path(assetsDir) / source).string(), text, why) ||
        !rb::ReadJson(text, doc, why))
        return Fail(error, "[" + source + "] " + why);
    std::string path;
    // Checks run before each access: contains comes before the const lookup, and index is tested
    // for being negative before the cast to size_t. With several matching components the last one
    // sets the path.
    for (const json& object : doc.value("objects", json::array()))
        for (const json& c : object.value("components", json::array()))
            if (c.value("type", std::string()) == "GameplayHandler" && c.contains(field) && c[field].is_array() &&
                index >= 0 && index < int(c[field].size()) && c[field][size_t(index)].is_string())
                path = c[field][size_t(index)].get<std::string>();
    // An empty path fails this test too, so a missing list, an index out of range and an entry
    // that is not a string all end here.
    if (path.rfind('@', 0) != 0) return Fail(error, "[" + source + "] no " + field + " entry " + std::to_string(index));
    const json* node = nullptr;
    const json* list = &doc["objects"];
    std::stringstream parts(path.substr(1));
    for (std::string part; std::getline(parts, part, '/');) {
        // For "@A/B", A is looked up among the root objects and B among A's children. An object
        // without children leaves list null, which is an error if another part follows.
        node = list ? Named(*list, part) : nullptr;
        if (!node) return Fail(error, "[" + source + "] no object " + path);
        list = node->contains("children") ? &(*node)["children"] : nullptr;
    }
    // Filled before the text is looked up, so the key can be set even when the call then fails.
    if (key)
        for (const json& c : node->value("components", json::array()))
            if (c.value("type", std::string()) == "LocalizedText" && c.contains("key") && c["key"].is_string())
                *key = c["key"].get<std::string>();
    for (const json& c : node->value("components", json::array()))
        if (c.value("type", std::string()) == "UiText" && c.contains("text") && c["text"].is_string())
            return c["text"].get<std::string>();
    return Fail(error, "[" + source + "] " + path + " has no UiText text");
}

void StageTexts::OnCreate() {
    rb::SceneLoader* loader = rb::SceneLoader::Current();
    if (!loader) return;
    for (auto [target, field] : {std::pair{&Riddle, "GamePlayTextBoxes"}, std::pair{&Hint, "HintTextBoxes"},
                                 std::pair{&Done, "LevelCompleteTextBoxes"}}) {
        auto* label = target->Get();
        // A label that is not set is skipped before the source file is read for it.
        if (!label) continue;
        std::string error, key, value = TextOf(loader->AssetsDir(), Source, field, Level, &error, &key);
        if (!error.empty()) {
            rb::Log::Error("stage", "[" + Owner().Path() + "] " + error);
            continue;
        }
        label->SetText(value);
        // The level's text in the player's language, following a change as every text does.
        if (!key.empty()) {
            auto* localized = label->Owner().GetComponent<rb::LocalizedText>();
            // An existing LocalizedText is reused, so the label does not get a second one with a
            // different key.
            if (!localized) localized = label->Owner().AddComponent<rb::LocalizedText>();
            localized->SetKey(key);
        }
    }
}
