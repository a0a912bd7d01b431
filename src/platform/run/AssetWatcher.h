#pragma once
// Notices edits in an asset folder by looking at its files: each Poll walks
// the folder and compares every file's modification time and size with the
// last walk's. Plain polling works on every file system and editor (those
// that write a new file and rename it over the old one included); the folder
// of a game is a few hundred files, a walk a millisecond or two.
//
//   AssetWatcher watcher(assetsDir);   // the first walk: nothing has changed yet
//   for (const std::string& file : watcher.Poll()) ...   // "levels/level03.json"
//
// Only the files the game reads are watched: JSON (scenes, prefabs, build
// lists, translation tables, settings) and scenario scripts (the levels'
// solutions). Hidden files and folders (an editor's ".level03.json.swp") are
// left out. A file that appears or goes counts as changed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rb {

class AssetWatcher {
public:
    explicit AssetWatcher(std::string root);

    // The files changed, added or removed since the last walk (paths from
    // the root, '/' separated, sorted).
    std::vector<std::string> Poll();

    const std::string& Root() const { return root_; }
    size_t FileCount() const { return files_.size(); }

    // Whether the watcher looks at this file (by its path from the root).
    static bool Watches(const std::string& relative);

private:
    struct Stamp {
        int64_t modified = 0;  // file clock ticks
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Walk() const;

    std::string root_;
    std::map<std::string, Stamp> files_;
};

} // namespace rb
