// A designer's edits under a watching run (--watch, headless: the folder is
// looked at every Engine::kWatchFrames frames), on a copy of the shipped
// assets: an edited level prefab comes back at once at the same level, in
// the same language, with the store as it was; a broken file shows its error
// over the game, which keeps its last good scene when the scene itself no
// longer compiles, and a fix clears it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/GameplayHandler.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/run/LiveReload.h"
#include "platform/services/Localization.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(RB_SOURCE_DIR) / "assets";

fs::path CopyOfTheAssets() {
    const fs::path root = fs::temp_directory_path() / ("riddlebox-watch-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::copy(kShipped, root, fs::copy_options::recursive);
    return root;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LiveReloadTest : public GameHarness {
protected:
    LiveReloadTest() : GameHarness(CopyOfTheAssets().string()), root_(fs::temp_directory_path() / ("riddlebox-watch-" + std::to_string(getpid()))) {}
    ~LiveReloadTest() override { fs::remove_all(root_); }
    void Configure(rb::EngineConfig& config) override { config.watch = true; }

    // Level 03 in Spanish, with coins: what a reload must give back.
    void SetUp() override {
        GameHarness::SetUp();
        P().SetInt("Levelsss0", 1);
        P().SetInt("Levelsss1", 1);
        P().SetInt("Levelsss2", 1);
        P().SetInt("Coins", 77);
        P().SetString("localization_language", "Spanish");
        Load("1");
        Frames(2);
        ASSERT_EQ(Flow()->CurrentLevel(), 2);
    }

    // Writes a file as an editor saves it; its time moves on, so that even
    // a rewrite within the clock's tick is seen.
    void Edit(const std::string& file, const std::string& text) {
        const fs::path path = root_ / file;
        const auto before = fs::exists(path) ? fs::last_write_time(path) : fs::file_time_type::clock::now();
        std::ofstream(path, std::ios::binary) << text;
        fs::last_write_time(path, before + std::chrono::seconds(++edits_));
    }
    // One look at the folder, and the frames a reload takes.
    void Look() { Frames(rb::Engine::kWatchFrames + 2); }

    rb::LiveReload& Watch() { return *engine->Watch(); }
    GameplayHandler* Flow() { return GameplayHandler::instance.Get(); }
    nlohmann::ordered_json Store() { return rb::ScriptRunner::State(*engine)["prefs"]; }
    std::string Riddle() {
        rb::GameObject* riddle = Flow()->GamePlayTextBoxes[2].Get();
        auto* text = riddle ? riddle->GetComponentInChildren<rb::UiText>(true) : nullptr;
        return text ? text->Text() : "<none>";
    }
    // The level's prefab with one more child object.
    std::string WithChild(const std::string& name) {
        auto prefab = nlohmann::ordered_json::parse(ReadAll(root_ / "levels/level03.json"), nullptr, true, true);
        prefab["objects"][0]["children"].push_back({{"name", name}, {"position", {1, 2}}});
        return prefab.dump(2);
    }

    fs::path root_;
    int edits_ = 0;
};

TEST_F(LiveReloadTest, AnEditedPrefabComesBackAtTheSameLevelWithTheStoreAsItWas) {
    const nlohmann::ordered_json store = Store();
    const std::string riddle = Riddle();
    EXPECT_EQ(W().FindByPath("Levels/Level03/Probe"), nullptr);

    Edit("levels/level03.json", WithChild("Probe"));
    Look();
    EXPECT_EQ(Watch().Reloads(), 1);
    EXPECT_FALSE(Watch().HasError()) << Watch().Error();
    ASSERT_NE(W().FindByPath("Levels/Level03/Probe"), nullptr) << "the edit is in the scene";
    EXPECT_TRUE(Active("Levels/Level03/Probe"));
    EXPECT_EQ(Flow()->CurrentLevel(), 2);
    EXPECT_EQ(rb::Localization::CurrentLanguage(), "Spanish");
    EXPECT_EQ(Riddle(), riddle);
    EXPECT_EQ(Store(), store);

    // A translation edited: the text follows, in the same language.
    auto table = nlohmann::ordered_json::parse(ReadAll(root_ / "i18n/Spanish/level03.json"));
    table["level03.riddle"] = "Adivinanza nueva";
    Edit("i18n/Spanish/level03.json", table.dump());
    Look();
    EXPECT_EQ(Watch().Reloads(), 2);
    EXPECT_EQ(Riddle(), "Adivinanza nueva");
    EXPECT_EQ(Flow()->CurrentLevel(), 2);
    EXPECT_EQ(Store(), store);

    // Nothing changed: no reload.
    Look();
    EXPECT_EQ(Watch().Reloads(), 2);
}

TEST_F(LiveReloadTest, ABrokenFileShowsItsErrorOverTheGameUntilItIsFixed) {
    struct Case {
        std::string file;
        std::function<std::string(const std::string&)> breakIt;
        std::vector<std::string> says;  // in the message
        bool sceneKept;                 // the shown scene no longer compiles: the last good one stays
    };
    const std::vector<Case> cases = {
        {"levels/level03.json", [](const std::string& good) { return good.substr(0, good.rfind(']')); },
         {"[levels/level03.json]", "line ", "column "}, true},
        {"levels/level03.json",
         [](const std::string& good) {
             auto prefab = nlohmann::ordered_json::parse(good, nullptr, true, true);
             prefab["objects"][0]["positon"] = {0, 0};
             return prefab.dump(2);
         },
         {"[levels/level03.json]", "/objects/0/positon", "did you mean position?"}, true},
        {"i18n/Spanish/level03.json", [](const std::string&) { return std::string("{\"level03.riddle\": 5}"); },
         {"Spanish/level03.json", "/level03.riddle: expected a text"}, false},
        {"levels/solutions/level03.script", [](const std::string&) { return std::string("wait 0.3\ntap\n"); },
         {"levels/solutions/level03.script:2"}, false},
    };
    const nlohmann::ordered_json store = Store();
    const std::string riddle = Riddle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.says.back());
        const std::string good = ReadAll(root_ / c.file);
        const int reloads = Watch().Reloads();
        const GameplayHandler* shown = Flow();

        Edit(c.file, c.breakIt(good));
        Look();
        ASSERT_TRUE(Watch().HasError());
        for (const std::string& part : c.says) EXPECT_NE(Watch().Error().find(part), std::string::npos) << Watch().Error();
        if (c.sceneKept) {
            EXPECT_EQ(Watch().Reloads(), reloads);
            EXPECT_EQ(Flow(), shown) << "the last good scene keeps running";
        } else {
            EXPECT_EQ(Watch().Reloads(), reloads + 1);
        }
        EXPECT_EQ(Flow()->CurrentLevel(), 2);
        EXPECT_EQ(Riddle(), riddle) << "a refused table leaves the loaded ones";
        // The message is drawn over the game: its red title bar at the top.
        rb::Image frame;
        ASSERT_TRUE(rb::Renderer::Current()->Capture(W(), frame));
        const uint8_t* bar = frame.At(frame.width / 2, 30);
        EXPECT_GT(bar[0], 150);
        EXPECT_LT(bar[1], 80);

        // Another edit elsewhere leaves the error up: the broken file is checked again.
        Edit("levels/level01.json", ReadAll(root_ / "levels/level01.json") + "\n");
        Look();
        EXPECT_TRUE(Watch().HasError());

        Edit(c.file, good);
        Look();
        EXPECT_FALSE(Watch().HasError()) << Watch().Error();
        EXPECT_GT(Watch().Reloads(), reloads);
        EXPECT_EQ(Flow()->CurrentLevel(), 2);
        EXPECT_EQ(Store(), store);
        rb::Image fixed;
        ASSERT_TRUE(rb::Renderer::Current()->Capture(W(), fixed));
        EXPECT_NE(std::vector<uint8_t>(fixed.At(0, 30), fixed.At(0, 31)), std::vector<uint8_t>(frame.At(0, 30), frame.At(0, 31)))
            << "the overlay is gone";
    }
}

} // namespace
