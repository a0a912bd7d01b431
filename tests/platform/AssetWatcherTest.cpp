// The asset folder's watcher: it names the files the game reads that were
// changed, added or removed since its last look, and nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/run/AssetWatcher.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

TEST(AssetWatcherTest, NamesWhatChangedSinceTheLastLook) {
    const fs::path root = fs::temp_directory_path() / ("riddlebox-watcher-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "levels/solutions");
    fs::create_directories(root / ".git");
    auto write = [&](const std::string& file, const std::string& text) {
        std::ofstream(root / file) << text;
    };
    // A rewrite within the clock's tick is still seen: its time is moved on.
    auto touch = [&](const std::string& file) {
        fs::last_write_time(root / file, fs::last_write_time(root / file) + std::chrono::seconds(2));
    };
    for (const char* file : {"levels/level01.json", "levels/level02.json", "levels/solutions/level01.script",
                             "notes.txt", ".git/index.json", "levels/.level01.json"})
        write(file, "{}");
    AssetWatcher watcher(root.string());
    EXPECT_EQ(watcher.FileCount(), 3u);
    EXPECT_TRUE(watcher.Poll().empty());

    touch("levels/level01.json");                  // changed in place (same size)
    write("levels/level02.json", "{\"a\": 1}");    // another size
    fs::remove(root / "levels/solutions/level01.script");
    write("scenes.json", "{}");                    // new
    touch("notes.txt");                            // not a file the game reads
    touch(".git/index.json");                      // hidden folder
    touch("levels/.level01.json");             // an editor's hidden file
    EXPECT_EQ(watcher.Poll(), (std::vector<std::string>{"levels/level01.json", "levels/level02.json",
                                                        "levels/solutions/level01.script", "scenes.json"}));
    EXPECT_TRUE(watcher.Poll().empty());
    fs::remove_all(root);
}

} // namespace
} // namespace rb
