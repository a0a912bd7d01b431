#include "navigation/StageTexts.h"

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/LocalizedText.h"

namespace {
using json = nlohmann::ordered_json;

// What an object holds under `key`, or null: never a type error, whatever
// the file holds.
const json& Member(const json& o, const char* key) {
    static const json none;
    if (!o.is_object()) return none;
    auto it = o.find(key);
    return it == o.end() ? none : *it;
}

bool Says(const json& o, const char* key, const std::string& text) {
    const json& value = Member(o, key);
    return value.is_string() && value.get_ref<const std::string&>() == text;
}

// Each element of an array (nothing for anything else).
const json& Items(const json& value) {
    static const json empty = json::array();
    return value.is_array() ? value : empty;
}

const json* Named(const json& list, const std::string& name) {
    for (const json& o : Items(list))
        if (Says(o, "name", name)) return &o;
    return nullptr;
}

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
    for (const json& object : Items(Member(doc, "objects")))
        for (const json& c : Items(Member(object, "components"))) {
            const json& entries = Member(c, field.c_str());
            if (Says(c, "type", "GameplayHandler") && entries.is_array() && index >= 0 && index < int(entries.size()) &&
                entries[size_t(index)].is_string())
                path = entries[size_t(index)].get<std::string>();
        }
    if (path.rfind('@', 0) != 0) return Fail(error, "[" + source + "] no " + field + " entry " + std::to_string(index));
    const json* node = nullptr;
    const json* list = &Member(doc, "objects");
    std::stringstream parts(path.substr(1));
    for (std::string part; std::getline(parts, part, '/');) {
        node = list ? Named(*list, part) : nullptr;
        if (!node) return Fail(error, "[" + source + "] no object " + path);
        list = &Member(*node, "children");
    }
    if (!node) return Fail(error, "[" + source + "] no object " + path);
    if (key) {
        key->clear();
        for (const json& c : Items(Member(*node, "components")))
            if (Says(c, "type", "LocalizedText") && Member(c, "key").is_string()) *key = Member(c, "key").get<std::string>();
    }
    for (const json& c : Items(Member(*node, "components")))
        if (Says(c, "type", "UiText") && Member(c, "text").is_string()) return Member(c, "text").get<std::string>();
    return Fail(error, "[" + source + "] " + path + " has no UiText text");
}

void StageTexts::OnCreate() {
    rb::SceneLoader* loader = rb::SceneLoader::Current();
    if (!loader) return;
    for (auto [target, field] : {std::pair{&Riddle, "GamePlayTextBoxes"}, std::pair{&Hint, "HintTextBoxes"},
                                 std::pair{&Done, "LevelCompleteTextBoxes"}}) {
        auto* label = target->Get();
        if (!label) continue;
        std::string error, key, value = TextOf(loader->AssetsDir(), Source, field, Level, &error, &key);
        if (!error.empty()) {
            rb::Log::Error("stage", "[" + Owner().Path() + "] " + error);
            continue;
        }
        label->SetText(value);
        if (key.empty()) continue;
        rb::GameObject& owner = label->Owner();
        auto* localized = owner.GetComponent<rb::LocalizedText>();
        if (!localized) localized = owner.AddComponent<rb::LocalizedText>();
        localized->SetKey(key);
    }
}

void StageTexts::Bind(rb::ComponentTypeBuilder<StageTexts>& type) {
    type.Field("Source", &StageTexts::Source)
        .Field("Level", &StageTexts::Level)
        .Field("Riddle", &StageTexts::Riddle)
        .Field("Hint", &StageTexts::Hint)
        .Field("Done", &StageTexts::Done);
}
