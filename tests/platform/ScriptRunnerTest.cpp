// Headless runs driven by scenario scripts, in process: exit codes, the lines
// that say where a run failed, and the demo scenario.
#include <gtest/gtest.h>
#include <sqlite3.h>  // a second reader of the store

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/DemoRegistry.h"
#include "app/GameRegistry.h"
#include "platform/run/Engine.h"
#include "platform/run/Headless.h"
#include "platform/store/Prefs.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, and a run is judged from outside the engine: by its
// exit code and by the JSON lines it printed. Each Run replaces lines_, so Line answers for the
// latest run and results must be checked before the next one.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rb-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name can repeat between runs, so leftovers of one that was cut short are
        // removed before the folder is made again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The hook is set through a static call and may hold a reference to a local of the test,
        // which is gone by now. It has to be cleared before another test can reach it.
        Headless::SetSolveHook(nullptr);
        fs::remove_all(dir_);
    }

    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // path is handed out. A name used again is overwritten, as run.script is by each Run.
        std::ofstream(path) << text;
        return path;
    }

    // Runs `script` headless; returns the exit code and keeps the JSON lines.
    int Run(const std::string& script, EngineConfig config = {}) {
        config.headless = true;
        config.scriptPath = Write("run.script", script);
        std::ostringstream out;
        int code = 0;
        {
            // The inner block destroys the engine before its output is read, so lines written
            // while it shuts down are included. The stream is declared outside because the engine
            // holds a pointer to it.
            Engine engine(config);
            engine.AddRegistration(RegisterDemoComponents);
            if (withGame_) engine.AddRegistration(RegisterGameComponents);
            engine.SetOutput(&out);
            code = engine.Run();
        }
        lines_.clear();
        std::istringstream in(out.str());
        // Parsing throws on a line that is not JSON, so stray text in the output fails the test.
        for (std::string line; std::getline(in, line);) lines_.push_back(nlohmann::json::parse(line));
        return code;
    }

    // The first output line of that type.
    nlohmann::json Line(const std::string& type) const {
        for (const auto& l : lines_)
            if (l["type"] == type) return l;
        // A missing line comes back as JSON null. Indexing that null gives another null, so a
        // comparison with an expected number fails as a normal check; asking it for a string
        // throws.
        return nullptr;
    }

    fs::path dir_;
    std::vector<nlohmann::json> lines_;
    bool withGame_ = true;  // the game installs its own solve hook
};

TEST_F(ScriptRunnerTest, AFailedExpectExitsOneWithItsLineAndWhatWasFound) {
    EXPECT_EQ(Run("set-pref Coins 50\n"
                  "expect-pref Coins 50\n"
                  "# the next one fails\n"
                  "frames 2 | expect-pref Coins 60\n"
                  "set-pref Coins 70\n"),
              1);
    nlohmann::json fail;
    // Filtering on ok keeps a check that passed from being taken for the failure.
    for (const auto& l : lines_)
        if (l["type"] == "expect" && l["ok"] == false) fail = l;
    ASSERT_FALSE(fail.is_null());
    EXPECT_EQ(fail["line"], 4);
    EXPECT_EQ(fail["found"], "50");
    EXPECT_EQ(fail["command"], "expect-pref Coins 60");
    // The run stopped there: the last line never ran, and the final state says so.
    EXPECT_EQ(Line("state")["prefs"]["Coins"], 50);
    EXPECT_EQ(Line("end")["exit"], 1);
}

TEST_F(ScriptRunnerTest, ABadLineExitsTwoBeforeAnythingRuns) {
    EngineConfig config;
    // A named store outlives the run, so the test can open it afterwards and look inside.
    config.prefsPath = (dir_ / "prefs.sqlite").string();
    EXPECT_EQ(Run("set-pref Coins 5\n"
                  "wait 1\n"
                  "jump @Player\n",
                  config),
              2);
    nlohmann::json error = Line("error");
    EXPECT_EQ(error["line"], 3);
    EXPECT_NE(error["message"].get<std::string>().find("unknown command \"jump\""), std::string::npos);
    EXPECT_TRUE(Line("state").is_null());

    Prefs::Open(config.prefsPath);
    EXPECT_FALSE(Prefs::Current().HasKey("Coins"));
    Prefs::Close();

    EXPECT_EQ(Run("wait 1\nexpect-active @A maybe\n"), 2);
    EXPECT_EQ(Line("error")["line"], 2);
}

TEST_F(ScriptRunnerTest, EveryRunStartsFromItsOwnStore) {
    EngineConfig config;
    config.prefsPath = (dir_ / "kept.sqlite").string();
    EXPECT_EQ(Run("set-pref Coins 7\n", config), 0);
    EXPECT_EQ(Run("expect-pref Coins 7\n", config), 0);   // the same file
    // A key that was never set passes as 0, while the failure report below still calls it absent.
    EXPECT_EQ(Run("expect-pref Coins 0\n"), 0);           // a new temporary store
    EXPECT_EQ(Run("expect-pref Coins 7\n"), 1);
    EXPECT_EQ(Line("expect")["found"], "(absent)");
}

// A store that cannot be had: the run goes on in memory and the player is
// told once, on screen (and in the log), that progress is not saved.
TEST_F(ScriptRunnerTest, AStoreThatCannotBeSavedIsToldOnScreenOnce) {
    EngineConfig config;
    // No folder can be created under this path, so opening the store is bound to fail.
    config.prefsPath = "/proc/self/no-such-folder/prefs.sqlite";
    const std::string shot = (dir_ / "notice.png").string();
    // The value must read back as 7 within the same run although nothing is saved. The long wait
    // at the end gives a repeated notice time to show up in the count.
    EXPECT_EQ(Run("set-pref Coins 7\nframes 2\nexpect-log \"[player told] the saved game cannot be opened\"\n"
                  "expect-pref Coins 7\nscreenshot " + shot + "\nwait 10\n",
                  config),
              0);
    int told = 0;
    for (const auto& l : lines_)
        if (l["type"] == "log" && l["message"].get<std::string>().find("[player told]") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(fs::exists(shot));
}

// A disk that is full from the first change to the end of the run: the
// player is told as soon as a change is kept for retry (headless output
// too), and the last line says what could not be saved.
TEST_F(ScriptRunnerTest, ADiskFullToTheEndIsToldAtOnceAndInTheLastLine) {
    const std::string store = (dir_ / "full.sqlite").string();
    const std::string script = Write("full.script", "set-pref Coins 85\nframes 1\n"
                                                    "expect-log \"[player told] the saved game cannot be written\"\n");
    const pid_t pid = fork();
    if (pid == 0) {
        Prefs::Open(store);
        Prefs::Current().SetInt("Coins", 60);
        // Another reader keeps the log and shared memory in place, so the
        // run's open needs no new bytes on the disk.
        sqlite3* reader = nullptr;
        sqlite3_open(store.c_str(), &reader);
        sqlite3_exec(reader, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
        Prefs::Close();
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{};
        getrlimit(RLIMIT_FSIZE, &none);
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);

        EngineConfig config;
        config.headless = true;
        config.prefsPath = store;
        config.scriptPath = script;
        std::ostringstream out;
        int code = 0;
        {
            Engine engine(config);
            engine.AddRegistration(RegisterDemoComponents);
            engine.SetOutput(&out);
            code = engine.Run();
        }
        if (code != 0) _exit(10 + code);
        std::vector<nlohmann::json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        if (lines.empty() || lines.back()["type"] != "end") _exit(3);
        if (lines.back().value("unsaved", 0) != 1) _exit(4);
        if (lines.back().value("store", "").find("progress is not being saved") == std::string::npos) _exit(5);
        int told = 0;
        for (const auto& l : lines)
            if (l["type"] == "log" && l["message"].get<std::string>().find("[player told] the saved game cannot be written") !=
                                          std::string::npos)
                ++told;
        _exit(told == 1 ? 0 : 6);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Prefs::Open(store);
    EXPECT_EQ(Prefs::Current().GetInt("Coins"), 60) << "what was committed stays";
    Prefs::Close();
}

TEST_F(ScriptRunnerTest, SolvePlaysTheHookScriptAndReportsItsLines) {
    // Without the game's registration no hook is installed, so solve has nothing to play.
    withGame_ = false;
    EXPECT_EQ(Run("solve\n"), 1);
    EXPECT_NE(Line("fail")["message"].get<std::string>().find("no solution scripts"), std::string::npos);

    std::string good = Write("good.solution", "set-pref Solved 1 | frames 3\n");
    std::string bad = Write("bad.solution", "frames 1\nexpect-pref Solved 2\n");
    std::string broken = Write("broken.solution", "frames x\n");
    std::string next = good;
    // The hook captures next by reference, so assigning next changes what the following runs play
    // without setting the hook again.
    Headless::SetSolveHook([&next](std::string&) { return next; });

    EXPECT_EQ(Run("solve\nexpect-pref Solved 1\n"), 0);

    next = bad;
    EXPECT_EQ(Run("set-pref Solved 1\nsolve\n"), 1);
    nlohmann::json fail = Line("expect");
    EXPECT_EQ(fail["file"], bad);
    EXPECT_EQ(fail["line"], 2);

    // A solution is parsed when solve reaches it, yet a line that does not parse still gives exit
    // code 2, not the 1 of a failed check.
    next = broken;
    EXPECT_EQ(Run("solve\n"), 2);
    EXPECT_EQ(Line("error")["file"], broken);

    next = "";
    EXPECT_EQ(Run("solve\n"), 1);
}

// No finger reaches past the screen's edge, so neither does a script: a
// literal point outside is refused before anything runs (exit 2, its line);
// a point taken from an object fails the run at that line when it gets there.
// The demo's hill sits below the screen's bottom, its last emoji near the
// right edge.
TEST_F(ScriptRunnerTest, InputOutsideTheScreenFailsWithItsLine) {
    EXPECT_EQ(Run("set-pref Ran 1\ntap 360 640\ntap 721 100\n"), 2);
    EXPECT_EQ(Line("error")["line"], 3);
    EXPECT_NE(Line("error")["message"].get<std::string>().find("tap: the point (721, 100) is outside the 720x1280 screen"),
              std::string::npos) << Line("error");
    EXPECT_TRUE(Line("state").is_null()) << "nothing ran";

    EngineConfig wide;
    wide.width = 960;
    EXPECT_EQ(Run("load Demo\nframes 1\ntap 721 100\n", wide), 0) << "a wider screen has room for it";

    struct Case {
        const char* line;
        bool ok;
        const char* says;
    };
    const Case cases[] = {
        {"tap @World/Apple", true, ""},
        {"press @World/Apple | release", true, ""},
        {"drag @World/Apple @World/Basket 0.3", true, ""},
        {"pinch @World/Panel 50 300 0.3", true, ""},
        {"tap @World/Hill", false, "no finger can tap there: the point of @World/Hill (360, -280) is outside the 720x1280 screen"},
        {"press @World/Hill", false, "no finger can press there: the point of @World/Hill"},
        {"press @World/Apple | move @World/Hill 0.2", false, "no finger can move there: the point of @World/Hill"},
        {"press @World/Apple | release @World/Hill", false, "no finger can release there"},
        {"drag @World/Hill @World/Basket 0.3", false, "the start point of @World/Hill (360, -280)"},
        {"drag @World/Apple @World/Hill 0.3", false, "the end point of @World/Hill (360, -280)"},
        {"drag @World/Apple 360 -1 0.3", false, "the end point (360, -1)"},
        {"pinch @World/Emoji6 10 200 0.3", false, "no finger can pinch there: the pinch's fingers reach from (535, 675) to (735, 675)"},
    };
    for (const Case& c : cases) {
        const int code = Run(std::string("load Demo\nframes 1\n") + c.line + "\nset-pref After 1\n");
        nlohmann::json fail = Line("fail"), error = Line("error");
        if (c.ok) {
            EXPECT_EQ(code, 0) << c.line << " -> " << fail << error;
            continue;
        }
        const nlohmann::json& said = fail.is_null() ? error : fail;
        EXPECT_EQ(code, fail.is_null() ? 2 : 1) << c.line;
        EXPECT_EQ(said["line"], 3) << c.line;
        EXPECT_NE(said["message"].get<std::string>().find(c.says), std::string::npos) << c.line << " -> " << said;
        EXPECT_FALSE(Line("state")["prefs"].contains("After")) << c.line << ": the run stopped there";
    }

    // A solution script is held to the same screen.
    withGame_ = false;
    std::string offside = Write("offside.solution", "frames 1\ntap 100 1300\n");
    Headless::SetSolveHook([&offside](std::string&) { return offside; });
    EXPECT_EQ(Run("solve\n"), 2);
    EXPECT_EQ(Line("error")["file"], offside);
    EXPECT_EQ(Line("error")["line"], 2);
}

TEST_F(ScriptRunnerTest, ASceneThatCannotLoadFailsTheRunAndSaysWhy) {
    EXPECT_EQ(Run("expect-no-event GameLaunched\n"
                  "load NoSuchScene\n"
                  "dump\n"),
              1);
    EXPECT_EQ(Line("fail")["line"], 2);
    EXPECT_TRUE(Line("dump").is_null());
    // Line returns the first match, so this also requires that nothing was logged before the load
    // error.
    nlohmann::json log = Line("log");
    ASSERT_FALSE(log.is_null());
    EXPECT_EQ(log["level"], "error");
    EXPECT_NE(log["message"].get<std::string>().find("NoSuchScene"), std::string::npos);
}

TEST_F(ScriptRunnerTest, TheDemoScenarioPlaysToTheEnd) {
    std::ifstream demo(std::string(RB_SOURCE_DIR) + "/assets/demo/demo.script");
    std::ostringstream text;
    text << demo.rdbuf();
    // A file that cannot be opened leaves the text empty; stopping here keeps that from looking
    // like a scenario that played.
    ASSERT_FALSE(text.str().empty());
    EXPECT_EQ(Run(text.str()), 0);
    EXPECT_EQ(Line("end")["exit"], 0);
    EXPECT_EQ(Line("state")["scene"]["name"], "Demo");
    nlohmann::json shot = Line("screenshot");
    ASSERT_FALSE(shot.is_null());
    std::ifstream png(shot["file"].get<std::string>(), std::ios::binary);
    // The zeroed buffer makes a file that is missing or too short fail the comparison. In a PNG
    // signature the three letters follow one leading byte, hence magic + 1.
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// The monkey plays the level it is given and nothing else: the same seed gives
// the same game, and it never takes the gameplay scene's own buttons (Home,
// Retry, the hint), so the run stays in the level.
TEST_F(ScriptRunnerTest, TheMonkeyIsTheSameForItsSeedAndStaysInTheLevel) {
    const std::string script =
        "set-pref Levelsss2 1\nload 1\nframes 2\nmonkey 11 4 @Levels/Level03\nexpect-scene 1\n"
        "expect-active @Levels/Level03 true\nexpect-active @Canvas/HintPanel false\ndump\n";
    auto game = [this] {
        std::string out;
        for (const auto& l : lines_)
            if (l["type"] == "event" || l["type"] == "dump" || l["type"] == "monkey") out += l.dump() + "\n";
        return out;
    };
    ASSERT_EQ(Run(script), 0) << game();
    EXPECT_GT(Line("monkey")["gestures"].get<int>(), 5);
    const std::string first = game();
    ASSERT_EQ(Run(script), 0);
    EXPECT_EQ(game(), first);

    EXPECT_EQ(Run("load 1\nmonkey 1 1 @Levels/Nowhere\n"), 1);
    EXPECT_EQ(Line("fail")["message"], "no object at @Levels/Nowhere");
}

TEST_F(ScriptRunnerTest, AButtonThatCannotBeTappedSaysWhatIsThere) {
    // An operation that has a button, asked for with an argument that does not fit, is answered
    // with the button's path and state. An operation without a button gets a plain sentence
    // instead.
    EXPECT_EQ(Run("load Demo\nframes 1\nbutton DemoShowcase.Celebrate 5\n"), 1);
    nlohmann::json fail = Line("fail");
    EXPECT_EQ(fail["line"], 3);
    EXPECT_EQ(fail["found"], "@Canvas/CelebrateButton (shown)");

    EXPECT_EQ(Run("load Demo\nframes 1\nbutton GameplayHandler.NextLevel\n"), 1);
    EXPECT_EQ(Line("fail")["found"], "no button bound to it");

    EXPECT_EQ(Run("load Demo\nframes 1\nexpect-text @Canvas/Counter \"Taps: 9\"\n"), 1);
    EXPECT_EQ(Line("expect")["found"], "\"Taps: 0\"");
    // A wrong text is reported under found, but a missing object has no text to show and is
    // reported under message.
    EXPECT_EQ(Run("load Demo\nexpect-text @World/Nowhere x\n"), 1);
    EXPECT_EQ(Line("expect")["message"], "no object at @World/Nowhere");
}

} // namespace
} // namespace rb
