// riddlebox --gallery on two levels, one of them with a solution that does
// not solve it: a sheet per language and size and an index linking them are
// written, the level that did not complete is named, and the exit code says
// so; with every level solved it is 0, on the default build and on the
// stages build (a scene per level).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Gallery.h"
#include "core/RunState.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(RB_SOURCE_DIR) / "assets";

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Width and height of a PNG, from its header; 0 x 0 when it is none.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& p) {
    const std::string bytes = ReadAll(p);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto word = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        // The shipped assets, linked file by file, but level 2's solution only waits.
        for (const auto& entry : fs::recursive_directory_iterator(kShipped)) {
            const fs::path to = assets_ / fs::relative(entry.path(), kShipped);
            if (entry.is_directory()) fs::create_directories(to);
            else fs::create_symlink(entry.path(), to);
        }
        fs::remove(assets_ / "levels/solutions/level02.script");
        std::ofstream(assets_ / "levels/solutions/level02.script") << "wait 0.5\n";
        RunState::Reset();
    }
    void TearDown() override { fs::remove_all(root_); }

    rb::EngineConfig Gallery(const std::string& out) {
        rb::EngineConfig config;
        config.assetsDir = assets_.string();
        config.galleryDir = (root_ / out).string();
        config.jobs = 4;
        return config;
    }

    const fs::path root_ = fs::temp_directory_path() / ("riddlebox-gallery-" + std::to_string(getpid()));
    const fs::path assets_ = root_ / "assets";
};

TEST_F(GalleryTest, TwoLevelsGiveASheetPerLanguageAndSizeAndAnIndex) {
    rb::EngineConfig config = Gallery("two");
    config.galleryLanguages = {"English", "Arabic"};
    config.gallerySizes = {{720, 1280}, {768, 1024}};
    config.levels = {1, 2};
    EXPECT_EQ(RunGallery(config), 1) << "level 2 does not complete";

    const fs::path out = config.galleryDir;
    const std::string index = ReadAll(out / "index.html");
    for (const char* sheet : {"English-720x1280.png", "English-768x1024.png", "Arabic-720x1280.png", "Arabic-768x1024.png"}) {
        const auto [w, h] = PngSize(out / sheet);
        EXPECT_GT(w, 0u) << sheet;
        EXPECT_NE(index.find(std::string("href=\"") + sheet + "\""), std::string::npos) << sheet;
    }
    // Each sheet holds the two levels side by side, three pictures each at one height: a wider screen, a wider sheet.
    const auto portrait = PngSize(out / "English-720x1280.png"), tablet = PngSize(out / "English-768x1024.png");
    EXPECT_GT(tablet.first, portrait.first);
    EXPECT_EQ(tablet.second, portrait.second);
    EXPECT_EQ(PngSize(out / "Arabic-720x1280.png"), portrait);
    // The level whose solution did not solve it is named, on every sheet; the other is not.
    const std::string failed = "02 Level02: solution: the level does not complete";
    size_t named = 0;
    for (size_t at = index.find(failed); at != std::string::npos; at = index.find(failed, at + 1)) ++named;
    EXPECT_EQ(named, 4u) << index;
    EXPECT_EQ(index.find("01 Level01:"), std::string::npos) << index;
    EXPECT_FALSE(fs::exists(out / ".gallery-work")) << "the pictures on their way are cleared away";
}

TEST_F(GalleryTest, EveryLevelSolvedIsSuccessOnEitherBuild) {
    for (const std::string build : {"", "stages"}) {
        rb::EngineConfig config = Gallery("one" + build);
        config.build = build;
        config.galleryLanguages = {"Japanese"};
        config.levels = {1};
        EXPECT_EQ(RunGallery(config), 0) << build;
        const std::string sheet = build.empty() ? "Japanese-720x1280.png" : "Japanese-720x1280-stages.png";
        EXPECT_GT(PngSize(fs::path(config.galleryDir) / sheet).first, 0u) << sheet;
        EXPECT_NE(ReadAll(fs::path(config.galleryDir) / "index.html").find(sheet), std::string::npos);
    }
}

TEST_F(GalleryTest, AnUnknownLanguageOrLevelIsRefused) {
    rb::EngineConfig config = Gallery("bad");
    config.galleryLanguages = {"Klingon"};
    EXPECT_EQ(RunGallery(config), 2);
    config.galleryLanguages.clear();
    config.levels = {999};
    EXPECT_EQ(RunGallery(config), 2);
    EXPECT_FALSE(fs::exists(fs::path(config.galleryDir) / "index.html"));
}

} // namespace
