/*
 * Compiles scene and prefab files through one SceneCache and returns the first error found. The
 * build lists come first, each entry with its own variables; then the other JSON files are
 * gathered from disk, sorted and compiled without variables. The translation tables come last.
 */
#include "platform/run/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/scene/BuildList.h"
#include "platform/scene/SceneFile.h"
#include "platform/services/Localization.h"

namespace rb {

std::string CheckAssets(const std::string& assetsDir, const ComponentRegistry& registry) {
    namespace fs = std::filesystem;
    std::string error;
    SceneCache cache(assetsDir, registry);
    // Every build list, and every scene each names (a template once per
    // scene made from it).
    std::vector<std::string> lists = BuildList::Files(assetsDir), templates;
    // Puts the default list in even when Files did not return it, so that it is loaded in every
    // case.
    if (std::find(lists.begin(), lists.end(), BuildList::kFile) == lists.end()) lists.insert(lists.begin(), BuildList::kFile);
    for (const std::string& list : lists) {
        // Cuts 13 characters off the front and 5 off the end: "scenes/build-stages.json" gives
        // "stages".
        const std::string name = list == BuildList::kFile ? "" : list.substr(13, list.size() - 13 - 5);
        auto builds = BuildList::Load(assetsDir, &error, name);
        if (!builds) return error;
        for (const SceneEntry& entry : builds->Scenes()) {
            if (!cache.Get(entry.file, entry.vars, &error)) return BuildList::EntryError(entry, error);
            // A template was compiled with its entry's variables, so the pass over the folders,
            // which has none to give, skips it.
            if (!entry.vars.empty()) templates.push_back(entry.file);
        }
    }

    std::vector<std::string> files;
    for (const char* folder : {"scenes", "levels", "prefabs"}) {
        fs::path root = fs::path(assetsDir) / folder;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_directory() && it->path().filename() == "solutions") {
                it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            // Forward slashes on every platform, so that the text can match the names in lists and
            // templates.
            std::string relative = fs::relative(it->path(), assetsDir).generic_string();
            if (std::find(lists.begin(), lists.end(), relative) == lists.end() &&
                std::find(templates.begin(), templates.end(), relative) == templates.end())
                files.push_back(relative);
        }
    }
    // Directory order is unspecified; sorting keeps the first error the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        if (!cache.Get(file, &error)) return error;
    return Localization::CheckTables(assetsDir);
}

} // namespace rb
