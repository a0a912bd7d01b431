#include "platform/run/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/BuildList.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/SceneFile.h"
#include "platform/services/Localization.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

std::vector<std::pair<std::string, AssetCheck>>& Checks() {
    static std::vector<std::pair<std::string, AssetCheck>> checks;
    return checks;
}

// Every JSON file under the assets folder (relative, sorted; solution folders
// aside), or an error naming what could not be walked: a link that loops, a
// folder that cannot be read. Links to folders are not followed.
std::string JsonFiles(const std::string& assetsDir, std::vector<std::string>& out) {
    std::error_code ec;
    auto it = fs::recursive_directory_iterator(assetsDir, ec);
    if (ec) return "[" + assetsDir + "] cannot be read: " + ec.message();
    std::string relative;
    std::vector<std::string> loops;  // a folder lists its files in no set order: the first by name is named
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code kindError;
        relative = it->path().lexically_relative(assetsDir).generic_string();  // a looping link has no canonical path
        // Solution folders hold the levels' scripts and notes, which the game never reads.
        if (it->path().filename() == "solutions" && it->is_directory(kindError)) {
            it.disable_recursion_pending();
            continue;
        }
        const fs::file_status own = it->symlink_status(kindError);
        if (!kindError && fs::is_symlink(own)) {
            it->status(kindError);
            if (kindError == std::errc::too_many_symbolic_link_levels) loops.push_back(relative);
        }
        if (it->path().extension() == ".json") out.push_back(relative);
    }
    if (ec) return "[" + (relative.empty() ? assetsDir : relative) + "] the folder walk stopped here: " + ec.message();
    if (!loops.empty()) return "[" + *std::min_element(loops.begin(), loops.end()) + "] a link that leads round in a loop";
    std::sort(out.begin(), out.end());
    return {};
}

} // namespace

void AddAssetCheck(std::string name, AssetCheck check) {
    for (auto& [known, existing] : Checks())
        if (known == name) {
            existing = std::move(check);
            return;
        }
    Checks().emplace_back(std::move(name), std::move(check));
}

std::string CheckAssets(const std::string& assetsDir, const ComponentRegistry& registry) {
    std::string error;
    // Each JSON file as the one reader reads it: what no loader below
    // would name is checked too.
    std::vector<std::string> all;
    if (std::string walk = JsonFiles(assetsDir, all); !walk.empty()) return walk;
    for (const std::string& file : all) {
        std::string text, why;
        nlohmann::json doc;
        if (!ReadTextFile((fs::path(assetsDir) / file).string(), text, why)) return "[" + file + "] " + why;
        if (!ReadJson(text, doc, why)) return "[" + file + "] not valid JSON: " + why;
    }

    SceneCache cache(assetsDir, registry);
    // Every build list, and every scene each names (a template once per
    // scene made from it).
    std::vector<std::string> lists = BuildList::Files(assetsDir), templates;
    if (std::find(lists.begin(), lists.end(), BuildList::kFile) == lists.end()) lists.insert(lists.begin(), BuildList::kFile);
    for (const std::string& list : lists) {
        const std::string name = list == BuildList::kFile ? "" : list.substr(13, list.size() - 13 - 5);
        auto builds = BuildList::Load(assetsDir, &error, name);
        if (!builds) return error;
        for (const SceneEntry& entry : builds->Scenes()) {
            if (!cache.Get(entry.file, entry.vars, &error)) return BuildList::EntryError(entry, error);
            if (!entry.vars.empty()) templates.push_back(entry.file);
        }
    }

    std::vector<std::string> files;
    for (const std::string& file : all) {
        const std::string top = file.substr(0, file.find('/'));
        if (top != "scenes" && top != "levels" && top != "prefabs") continue;
        if (std::find(lists.begin(), lists.end(), file) == lists.end() &&
            std::find(templates.begin(), templates.end(), file) == templates.end())
            files.push_back(file);
    }
    for (const std::string& file : files)
        if (!cache.Get(file, &error)) return error;
    if (std::string tables = Localization::CheckTables(assetsDir); !tables.empty()) return tables;
    for (const auto& [name, check] : Checks())
        if (std::string found = check(assetsDir); !found.empty()) return found;
    return {};
}

} // namespace rb
