/*
 * Reads the link settings strictly and keeps one result per assets folder. Get looks up the
 * current folder and calls Load on a miss; Load reads the file and passes its text to Parse. Parse
 * and Load report errors through an optional, while Get logs them and hands out empty settings.
 */
#include "core/LinkSettings.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonText.h"
#include "platform/scene/Log.h"
#include "platform/scene/SceneLoader.h"

namespace {
// The returned nullopt converts to the callers' empty optional, so each can fail in one statement;
// a null `error` drops the message.
std::nullopt_t Fail(std::string* error, const std::string& message) {
    if (error) *error = std::string("[") + LinkSettings::kFile + "] " + message;
    return std::nullopt;
}
} // namespace

std::optional<LinkSettings> LinkSettings::Parse(const std::string& text, std::string* error) {
    nlohmann::json json;
    std::string why;
    if (!rb::ReadJson(text, json, why)) return Fail(error, "not valid JSON: " + why);
    if (!json.is_object()) return Fail(error, "expected an object");
    LinkSettings settings;
    const std::pair<const char*, std::string*> keys[] = {
        {"storePackage", &settings.storePackage},
        {"policyLink", &settings.policyLink},
        {"privacyPolicy", &settings.privacyPolicy},
    };
    for (auto& [key, out] : keys) {
        auto it = json.find(key);
        // An absent key is allowed and leaves its field empty.
        if (it == json.end()) continue;
        if (!it->is_string()) return Fail(error, std::string("/") + key + ": expected a string, got " + it->dump());
        *out = it->get<std::string>();
    }
    // Unknown keys reject the whole file, so a misspelt "policyLnk" is reported instead of
    // silently leaving policyLink empty.
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        for (auto& [key, out] : keys) known = known || it.key() == key;
        if (!known) return Fail(error, "/" + it.key() + ": unknown setting");
    }
    return settings;
}

std::optional<LinkSettings> LinkSettings::Load(const std::string& assetsDir, std::string* error) {
    std::string text, why;
    if (!rb::ReadTextFile(assetsDir + "/" + kFile, text, why, kMaxBytes))
        return Fail(error, why == "no such file" ? "missing in " + assetsDir : why);
    return Parse(text, error);
}

const LinkSettings& LinkSettings::Get() {
    static std::mutex mutex;
    static std::map<std::string, LinkSettings> byFolder;
    rb::SceneLoader* loader = rb::SceneLoader::Current();
    std::string folder = loader ? loader->AssetsDir() : std::string("assets");
    // Held through the load, so two threads asking for a new folder read it once.
    std::lock_guard lock(mutex);
    auto it = byFolder.find(folder);
    if (it == byFolder.end()) {
        std::string error;
        std::optional<LinkSettings> loaded = Load(folder, &error);
        if (!loaded) rb::Log::Error("links", error + "; links open nothing");
        // A failed load is stored too, so it is not retried or logged again for this folder. Map
        // nodes never move, which keeps earlier returned references valid.
        it = byFolder.emplace(folder, loaded.value_or(LinkSettings{})).first;
    }
    return it->second;
}
