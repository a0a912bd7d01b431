// Plays every level of the shipped gameplay scene from a fresh store through
// real input: its solution script must complete it, and its wrong-move script
// (tests/replays/wrong/levelNN.script, where the level has a wrong move) must
// show the level's feedback without completing it.
//
// Scripts hold the moves only; the level's place in the list decides its
// number, so this harness sets the store up and checks the completion. In a
// wrong-move script {N} stands for the level's number and {I} for its index.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRegistry.h"
#include "platform/run/Engine.h"

namespace {

const std::string kAssets = std::string(RB_SOURCE_DIR) + "/assets";
const std::string kWrong = std::string(RB_TEST_DATA) + "/replays/wrong";

struct LevelEntry {
    int index = 0;
    std::string name;  // "Level09"
    std::string File() const {
        std::string lower = name;
        for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return lower;
    }
};

void PrintTo(const LevelEntry& level, std::ostream* os) { *os << level.name << " at index " << level.index; }

std::vector<LevelEntry> ShippedLevels() {
    std::vector<LevelEntry> out;
    std::ifstream in(kAssets + "/scenes/Gameplay.json");
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false, true);
    if (scene.is_discarded()) return out;
    for (auto& object : scene["objects"])
        for (auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "GameplayHandler")
                for (auto& ref : component["Levels"]) {
                    std::string path = ref.get<std::string>();
                    out.push_back({int(out.size()), path.substr(path.rfind('/') + 1)});
                }
    return out;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Runs a whole script headless on the shipped assets; the exit code, with
// the run's output in `output`.
int RunGame(const std::string& script, const std::string& name, std::string& output) {
    auto file = std::filesystem::temp_directory_path() / ("riddlebox-replay-" + name + ".script");
    std::ofstream(file) << script;
    rb::EngineConfig config;
    config.headless = true;
    config.assetsDir = kAssets;
    config.scriptPath = file.string();
    config.network = false;
    std::ostringstream out;
    int code;
    {
        rb::Engine engine(config);
        engine.AddRegistration(RegisterGameComponents);
        engine.SetOutput(&out);
        code = engine.Run();
    }
    std::filesystem::remove(file);
    output = out.str();
    return code;
}

std::string Prelude(const LevelEntry& level) {
    return "set-pref Levelsss" + std::to_string(level.index) + " 1\nload 1\nframes 2\nexpect-active @Levels/" +
           level.name + " true\n";
}

class LevelReplay : public ::testing::TestWithParam<LevelEntry> {};

} // namespace

TEST_P(LevelReplay, SolutionCompletesTheLevel) {
    const LevelEntry& level = GetParam();
    ASSERT_TRUE(std::filesystem::exists(kAssets + "/levels/solutions/" + level.File() + ".script"))
        << level.name << " ships no solution script";
    std::string script = Prelude(level) + "solve\nwait 3\nexpect-event LevelCompleted" +
                         std::to_string(level.index + 1) + "\n";
    std::string output;
    EXPECT_EQ(RunGame(script, level.File(), output), 0) << output;
}

TEST_P(LevelReplay, WrongMovesNeverCompleteTheLevel) {
    const LevelEntry& level = GetParam();
    std::string path = kWrong + "/" + level.File() + ".script";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << level.name << " has no wrong move";
    std::ifstream in(path);
    std::stringstream body;
    body << in.rdbuf();
    std::string moves = Replace(Replace(body.str(), "{N}", std::to_string(level.index + 1)), "{I}",
                                std::to_string(level.index));
    ASSERT_NE(moves.find("expect-no-event LevelCompleted"), std::string::npos)
        << path << " must say which completion it expects not to see";
    std::string output;
    EXPECT_EQ(RunGame(Prelude(level) + moves, level.File() + "-wrong", output), 0) << output;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<LevelEntry>& entry) { return entry.param.name; });
