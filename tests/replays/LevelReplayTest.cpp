// Plays every level of the shipped gameplay scene from a fresh store through
// real input: its solution script must complete it, and its wrong-move script
// (tests/replays/wrong/levelNN.script, where the level has a wrong move) must
// show the level's feedback without completing it.
//
// Scripts hold the moves only; the level's place in the list decides its
// number, so this harness sets the store up and checks the completion. In a
// wrong-move script {N} stands for the level's number and {I} for its index.
//
// Checks (tests/replays/checks/*.script) are whole scenarios about given
// levels, kept apart from their places in the list: {I:Level39}, {N:Level39}
// and {T:Level39} stand for that level's index, number and the top bar's
// text of it ("09"), {I:Last} ... for the last level of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRegistry.h"
#include "core/RunState.h"
#include "platform/run/Engine.h"
#include "platform/services/Localization.h"

namespace {

const std::string kAssets = std::string(RB_SOURCE_DIR) + "/assets";
const std::string kWrong = std::string(RB_TEST_DATA) + "/replays/wrong";
const std::string kChecks = std::string(RB_TEST_DATA) + "/replays/checks";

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
int RunGame(const std::string& script, const std::string& name, std::string& output, const std::string& build = "") {
    auto file = std::filesystem::temp_directory_path() / ("riddlebox-replay-" + name + ".script");
    std::ofstream(file) << script;
    rb::EngineConfig config;
    config.headless = true;
    config.assetsDir = kAssets;
    config.scriptPath = file.string();
    config.network = false;
    config.build = build;
    std::ostringstream out;
    int code;
    RunState::Reset();  // each run is a game started afresh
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

// "{K:key}" in a script: that key's text in `language` (a wrong move may
// check what a text shows, in whichever language the level is played).
std::string WithTexts(std::string script, const std::string& language) {
    if (script.find("{K:") == std::string::npos) return script;
    rb::Localization::Load(kAssets);  // a game run ends by unloading its tables
    for (size_t at = script.find("{K:"); at != std::string::npos; at = script.find("{K:", at)) {
        const size_t end = script.find('}', at);
        if (end == std::string::npos) break;
        const std::string text = rb::Localization::TextIn(language, script.substr(at + 3, end - at - 3));
        script.replace(at, end + 1 - at, text);
        at += text.size();
    }
    return script;
}

std::string WrongMoves(const LevelEntry& level, const std::string& language) {
    std::ifstream in(kWrong + "/" + level.File() + ".script");
    std::stringstream body;
    body << in.rdbuf();
    return WithTexts(Replace(Replace(body.str(), "{N}", std::to_string(level.index + 1)), "{I}",
                             std::to_string(level.index)),
                     language);
}

std::string Prelude(const LevelEntry& level) {
    return "set-pref Levelsss" + std::to_string(level.index) + " 1\nload 1\nframes 2\nexpect-active @Levels/" +
           level.name + " true\n";
}

std::string StagePrelude(const LevelEntry& level) {
    return "load " + std::to_string(level.index + 1) + "\nframes 2\nexpect-active @Canvas/StartScreen true\n" +
           "button UIManager.ShowInGameScreen\nexpect-active @Levels/" + level.name + " true\n";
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

// On the stages build each level is a scene of its own, made from the stage
// template: played, and then on to the next level's scene, it logs no error
// (the level gets from its scene all the gameplay scene gives it, and leaves
// nothing behind for the next).
TEST_P(LevelReplay, SolutionCompletesTheLevelOnTheStagesBuild) {
    const LevelEntry& level = GetParam();
    std::string script = StagePrelude(level) + "solve\nwait 3\nexpect-event LevelCompleted" +
                         std::to_string(level.index + 1) + "\nexpect-active @Canvas/WinScreen true\n";
    if (level.index + 1 < int(ShippedLevels().size()))
        script += "button GameplayHandler.NextLevel\nwait 4\nexpect-scene " + std::to_string(level.index + 2) +
                  "\nbutton UIManager.ShowInGameScreen\nframes 60\n";
    std::string output;
    EXPECT_EQ(RunGame(script, level.File() + "-stage", output, "stages"), 0) << output;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(json.is_object() && json.value("type", "") == "log" && json.value("level", "") == "error")
            << level.name << " logs: " << line;
    }
}

TEST_P(LevelReplay, WrongMovesNeverCompleteTheLevel) {
    const LevelEntry& level = GetParam();
    std::string path = kWrong + "/" + level.File() + ".script";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << level.name << " has no wrong move";
    std::string moves = WrongMoves(level, "English");
    ASSERT_NE(moves.find("expect-no-event LevelCompleted"), std::string::npos)
        << path << " must say which completion it expects not to see";
    std::string output;
    EXPECT_EQ(RunGame(Prelude(level) + moves, level.File() + "-wrong", output), 0) << output;
}

// On the stages build the level's scene is its index + 1: a reload of the
// gameplay scene there is a reload of the level's own scene (which goes
// straight back into the level). Scripts that use
// the gameplay scene's own panels (the power-up panel, the coins, its retry
// button) play on the default build only.
TEST_P(LevelReplay, WrongMovesNeverCompleteTheLevelOnTheStagesBuild) {
    const LevelEntry& level = GetParam();
    std::string path = kWrong + "/" + level.File() + ".script";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << level.name << " has no wrong move";
    std::ifstream in(path);
    std::stringstream body;
    body << in.rdbuf();
    for (const char* own : {"PUManager", "Coins", "GameplayHandler.Retry", "ObjectSwitch", "HintPanel", "ShopScreen"})
        if (body.str().find(own) != std::string::npos) GTEST_SKIP() << level.name << " uses the gameplay scene's " << own;
    const std::string scene = std::to_string(level.index + 1);
    std::string moves = WrongMoves(level, "English");
    moves = Replace(Replace(moves, "expect-scene 1\n", "expect-scene " + scene + "\n"), "load 1\n",
                    "load " + scene + "\n");
    std::string output;
    EXPECT_EQ(RunGame(StagePrelude(level) + moves, level.File() + "-stage-wrong", output, "stages"), 0) << output;
}

// Every level is played in another language too: its solution completes it
// and its wrong moves do not, with the texts the language shows. The five
// languages besides English take the levels in turn (level 1 Arabic, level 2
// Spanish, ...), so each plays a dozen levels of every kind.
TEST_P(LevelReplay, SolutionAndWrongMovesHoldInAnotherLanguage) {
    const LevelEntry& level = GetParam();
    static const char* const kLanguages[] = {"Arabic", "Spanish", "Russian", "Hindi", "Japanese"};
    const std::string language = kLanguages[size_t(level.index) % std::size(kLanguages)];
    SCOPED_TRACE(language);
    const std::string prelude = "set-pref-string localization_language " + language + "\n";
    std::string output;
    EXPECT_EQ(RunGame(prelude + Prelude(level) + "expect-pref localization_language " + language +
                          "\nsolve\nwait 3\nexpect-event LevelCompleted" + std::to_string(level.index + 1) + "\n",
                      level.File() + "-" + language, output),
              0)
        << output;
    if (std::filesystem::exists(kWrong + "/" + level.File() + ".script"))
        EXPECT_EQ(RunGame(prelude + Prelude(level) + WrongMoves(level, language), level.File() + "-wrong-" + language,
                          output),
                  0)
            << output;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<LevelEntry>& entry) { return entry.param.name; });

// --- checks about given levels ---------------------------------------------------

namespace {

// The check's text with its level placeholders filled in; `error` names the
// first level the list does not have.
std::string FillLevels(std::string text, const std::vector<LevelEntry>& levels, std::string& error) {
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        size_t colon = text.find(':', at), close = text.find('}', at);
        if (close == std::string::npos || colon == std::string::npos || colon > close || close - at < 4) continue;
        const char kind = text[at + 1];
        if (colon != at + 2 || (kind != 'I' && kind != 'N' && kind != 'T')) continue;
        const std::string name = text.substr(colon + 1, close - colon - 1);
        const LevelEntry* level = nullptr;
        if (name == "Last" && !levels.empty()) level = &levels.back();
        for (const LevelEntry& l : levels)
            if (l.name == name) level = &l;
        if (!level) {
            error = "no " + name + " in the gameplay scene's level list";
            return text;
        }
        const int number = level->index + 1;
        const std::string value = kind == 'I' ? std::to_string(level->index)
                                  : kind == 'N' ? std::to_string(number)
                                                : (number < 10 ? "0" : "") + std::to_string(number);
        text.replace(at, close - at + 1, value);
    }
    return text;
}

std::vector<std::string> CheckFiles() {
    std::vector<std::string> out;
    if (std::filesystem::is_directory(kChecks))
        for (const auto& entry : std::filesystem::directory_iterator(kChecks))
            if (entry.path().extension() == ".script") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class LevelCheck : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(LevelCheck, Passes) {
    std::ifstream in(kChecks + "/" + GetParam() + ".script");
    std::stringstream body;
    body << in.rdbuf();
    std::string error;
    std::string script = FillLevels(body.str(), ShippedLevels(), error);
    ASSERT_TRUE(error.empty()) << GetParam() << ": " << error;
    std::string output;
    EXPECT_EQ(RunGame(script, "check-" + GetParam(), output), 0) << output;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelCheck, ::testing::ValuesIn(CheckFiles()),
                         [](const ::testing::TestParamInfo<std::string>& file) { return file.param; });

// Level 57's wolf stands past the screen's right edge until the view is
// pinched out: a replay that taps it without the pinch is where no finger
// can reach, and fails at that line on both builds; with the pinch it plays.
TEST(LevelReplayScreen, AnObjectOffTheScreenCannotBeTapped) {
    const std::vector<LevelEntry> levels = ShippedLevels();
    auto found = std::find_if(levels.begin(), levels.end(), [](const LevelEntry& l) { return l.name == "Level57"; });
    ASSERT_NE(found, levels.end());
    const LevelEntry& level = *found;
    for (const std::string build : {"", "stages"}) {
        const std::string prelude = build.empty() ? Prelude(level) : StagePrelude(level);
        const int tapLine = int(std::count(prelude.begin(), prelude.end(), '\n')) + 2;
        std::string output;
        EXPECT_EQ(RunGame(prelude + "wait 0.3\ntap @Levels/Level57/Wolf\nwait 0.5\n", "offscreen-" + build, output, build), 1)
            << build << ": " << output;
        bool refused = false;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_object() || json.value("type", "") != "fail") continue;
            EXPECT_EQ(json.value("line", 0), tapLine) << line;
            EXPECT_NE(json.value("message", "").find("no finger can tap there: the point of @Levels/Level57/Wolf"),
                      std::string::npos) << line;
            EXPECT_NE(json.value("message", "").find("outside the 720x1280 screen"), std::string::npos) << line;
            refused = true;
        }
        EXPECT_TRUE(refused) << build << ": " << output;
        EXPECT_EQ(output.find("LevelCompleted" + std::to_string(level.index + 1) + "\""), std::string::npos) << build << ": the refused tap won nothing";
    }
}
