/*
 * Lists the watched files under a folder as a sorted map from relative path to time and size, and
 * finds edits by comparing the last map with a fresh one. The constructor takes the first map, so
 * the first Poll reports only differences from that moment. Each Poll then keeps its own walk as
 * the new base, so one change is reported once.
 */
#include "platform/run/AssetWatcher.h"

#include <filesystem>
#include <system_error>

namespace rb {

namespace fs = std::filesystem;

AssetWatcher::AssetWatcher(std::string root) : root_(std::move(root)) { files_ = Walk(); }

bool AssetWatcher::Watches(const std::string& relative) {
    const fs::path path(relative);
    // Each folder on the way is tested, not only the file name: "levels/.tmp/a.json" is refused
    // like ".a.json".
    for (const fs::path& part : path)
        if (!part.empty() && part.native()[0] == '.' && part != "." && part != "..") return false;
    const fs::path ext = path.extension();
    return ext == ".json" || ext == ".script";
}

std::map<std::string, AssetWatcher::Stamp> AssetWatcher::Walk() const {
    std::map<std::string, Stamp> out;
    std::error_code ec;
    // The error code keeps a missing root from throwing: the walk then yields an empty map.
    auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
    // A file may go while the walk is under way (an editor's save): it is
    // simply not seen this time.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        std::error_code kind;
        if (!path.filename().empty() && path.filename().native()[0] == '.') {
            if (it->is_directory(kind)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(kind)) continue;
        std::string relative = path.lexically_relative(root_).generic_string();
        if (!Watches(relative)) continue;
        std::error_code stat;
        const auto modified = fs::last_write_time(path, stat);
        const uintmax_t size = stat ? 0 : fs::file_size(path, stat);
        if (stat) continue;
        out[std::move(relative)] = {int64_t(modified.time_since_epoch().count()), size};
    }
    return out;
}

std::vector<std::string> AssetWatcher::Poll() {
    std::map<std::string, Stamp> now = Walk();
    std::vector<std::string> changed;
    auto a = files_.begin();
    auto b = now.begin();
    while (a != files_.end() || b != now.end()) {
        // Both maps are sorted, so the smaller key is missing from the other side. Old {a, c}
        // against new {b, c} gives a gone, b new, then c compared.
        if (b == now.end() || (a != files_.end() && a->first < b->first)) {
            changed.push_back(a->first);  // gone
            ++a;
        } else if (a == files_.end() || b->first < a->first) {
            changed.push_back(b->first);  // new
            ++b;
        } else {
            if (!(a->second == b->second)) changed.push_back(a->first);
            ++a;
            ++b;
        }
    }
    files_ = std::move(now);
    return changed;
}

} // namespace rb
