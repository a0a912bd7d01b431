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
    auto builds = BuildList::Load(assetsDir, &error);
    if (!builds) return error;

    SceneCache cache(assetsDir, registry);
    for (const SceneEntry& entry : builds->Scenes())
        if (!cache.Get(entry.file, &error)) return BuildList::EntryError(entry, error);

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
            std::string relative = fs::relative(it->path(), assetsDir).generic_string();
            if (relative != BuildList::kFile) files.push_back(relative);
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        if (!cache.Get(file, &error)) return error;
    return Localization::CheckTables(assetsDir);
}

} // namespace rb
