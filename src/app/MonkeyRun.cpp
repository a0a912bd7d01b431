/*
 * Plays seeded gestures on each picked level in a headless engine and judges every seed from the
 * JSON lines the run prints. LevelsOf lists the levels, RunMonkey opens one engine and one capture
 * per level, and RunScriptText runs the gestures and then, if needed, the solution. Read turns the
 * output since the seed's mark into counts and first errors, which decide the column of the Tally
 * the seed goes to. Rows go out as levels finish; the faults follow the totals.
 */
#include "app/MonkeyRun.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DemoRegistry.h"
#include "app/GameRegistry.h"
#include "core/RunState.h"
#include "platform/run/Engine.h"
#include "platform/run/Headless.h"
#include "platform/run/Script.h"
#include "platform/scene/Random.h"

namespace {

struct Level {
    int index = 0;
    std::string name;  // "Level09"
};

// Collects the Levels references of every GameplayHandler in scene order, so the position in the
// list is the level's index. The parse is told not to throw and to accept comments; a missing or
// malformed file therefore gives an empty list, which RunMonkey reports with exit code 1.
std::vector<Level> LevelsOf(const std::string& assetsDir) {
    std::vector<Level> out;
    std::ifstream in(assetsDir + "/scenes/Gameplay.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false, true);
    if (scene.is_discarded() || !scene.contains("objects")) return out;
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "GameplayHandler" && component.contains("Levels"))
                for (const auto& ref : component["Levels"]) {
                    // A path ending in /Level09 gives the name Level09; without a slash rfind
                    // returns npos, npos + 1 wraps to 0 and the whole string is kept.
                    const std::string path = ref.get<std::string>();
                    out.push_back({int(out.size()), path.substr(path.rfind('/') + 1)});
                }
    return out;
}

// Besides seeds, each seed raises exactly one of the other counters, so won, failed, solved, stuck
// and faults add up to seeds.
struct Tally {
    int seeds = 0, won = 0, failed = 0, solved = 0, stuck = 0, faults = 0;
};

// What the output since `from` says: how often an event came, the first error line.
struct Seen {
    int completed = 0, launched = 0;
    std::string error, failure;
};

// Event names carry the one-based number: index 8 looks for LevelCompleted9 and LevelLaunched9.
// Names are compared whole, so level 1 does not count LevelCompleted12.
Seen Read(const std::string& output, size_t from, const Level& level) {
    Seen seen;
    const std::string completed = "LevelCompleted" + std::to_string(level.index + 1);
    const std::string launched = "LevelLaunched" + std::to_string(level.index + 1);
    std::istringstream lines(output.substr(from));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        // Lines that are not JSON parse to a discarded value, which is no object, and are passed
        // over.
        if (!json.is_object()) continue;
        const std::string type = json.value("type", "");
        // Counting one service's copy keeps a single win from reading as two completions, which
        // RunMonkey would report as a fault.
        if (type == "event" && json.value("service", "") == "events") {  // each event goes to both services
            const std::string name = json.value("name", "");
            seen.completed += name == completed;
            seen.launched += name == launched;
        } else if (type == "log" && json.value("level", "") == "error" && seen.error.empty()) {
            seen.error = json.value("module", "") + ": " + json.value("message", "");
        } else if ((type == "fail" || (type == "expect" && !json.value("ok", true))) && seen.failure.empty()) {
            seen.failure = json.value("command", "") + ": " + json.value("message", "");
        }
    }
    return seen;
}

// Returns 2 for text that does not parse, otherwise the engine's own code; RunMonkey treats any
// code but 0 as stuck.
int RunScriptText(rb::Engine& engine, const std::string& text, const std::string& name) {
    rb::ScriptError error;
    const glm::vec2 screen(float(engine.Config().width), float(engine.Config().height));
    std::optional<rb::Script> script = rb::Script::Parse(text, name, error, screen);
    if (!script) {
        std::cerr << error.ToString() << '\n';
        return 2;
    }
    return engine.RunScript(*script);
}

} // namespace

int RunMonkey(const rb::EngineConfig& base, std::ostream& out) {
    const bool stages = base.build == "stages";
    rb::EngineConfig config = base;
    config.headless = true;
    config.scriptPath.clear();
    config.network = false;
    config.prefsPath.clear();
    config.eventsPath.clear();
    const std::string assets = config.assetsDir.empty() ? rb::EngineConfig::DefaultAssetsDir() : config.assetsDir;
    const std::vector<Level> levels = LevelsOf(assets);
    if (levels.empty()) {
        std::cerr << "monkey: no levels in " << assets << "/scenes/Gameplay.json\n";
        return 1;
    }
    // A range may run past the last level ("49-999": to the end).
    if (!config.levels.empty() && *std::min_element(config.levels.begin(), config.levels.end()) > int(levels.size())) {
        std::cerr << "monkey: there is no level " << config.levels.front() << " (the gameplay scene has "
                  << levels.size() << ")\n";
        return 2;
    }
    const auto picked = [&](int number) {
        return config.levels.empty() || std::find(config.levels.begin(), config.levels.end(), number) != config.levels.end();
    };
    out << "monkey: " << (stages ? "stages" : "default") << " build, levels ";
    if (config.levels.empty()) out << "1-" << levels.size();
    else out << config.levels.front() << "-" << std::min<int>(config.levels.back(), int(levels.size()));
    out << ", " << config.monkeySeeds << " seeds a level, " << config.monkeySeconds << " s of gestures a seed\n";
    out << "level  seeds  won by chance  failed  solved after  stuck  faults\n";
    Tally total;
    std::vector<std::string> faults;
    for (const Level& level : levels) {
        const int number = level.index + 1;
        if (!picked(number)) continue;
        Tally tally;
        std::ostringstream capture;
        {
            // One engine serves all seeds of a level. capture is declared outside this block, so
            // the stream handed to Headless::Open outlives the engine, and both ways out close
            // Headless first.
            rb::Engine engine(config);
            engine.AddRegistration(RegisterDemoComponents);
            engine.AddRegistration(RegisterGameComponents);
            rb::Headless::Open({&capture, false});
            if (!engine.Start()) {
                rb::Headless::Close();
                std::cerr << "monkey: the engine did not start\n";
                return 1;
            }
            for (int s = 1; s <= config.monkeySeeds; ++s) {
                // Level 9 with s = 3 plays seed 9003; up to 1000 seeds a level, no number comes up
                // in two levels.
                const unsigned seed = unsigned(number * 1000 + s);
                RunState::Reset();
                rb::Random::Seed(seed);
                // capture keeps growing over the level's seeds; from this mark on, Read sees the
                // current seed alone.
                const size_t mark = capture.str().size();
                const std::string where = "level " + std::to_string(number) + " seed " + std::to_string(seed);
                // For level 9 the stages build runs "load 9", while the default build stores a 1
                // under Levelsss8, with the zero-based index, and runs "load 1".
                std::string prelude = stages ? "load " + std::to_string(number) +
                                                   "\nframes 2\nbutton UIManager.ShowInGameScreen\nframes 2\n"
                                             : "set-pref Levelsss" + std::to_string(level.index) +
                                                   " 1\nload 1\nframes 2\n";
                prelude += "monkey " + std::to_string(seed) + " " + std::to_string(config.monkeySeconds) +
                           " @Levels/" + level.name + "\nwait 3\n";
                int code = RunScriptText(engine, prelude, "monkey");
                Seen seen = Read(capture.str(), mark, level);
                const bool won = seen.completed > 0;
                const bool restarted = seen.launched > 1;  // the level started again by itself
                std::string why;
                if (code != 0) {
                    why = "the monkey's run failed: " + seen.failure;
                } else if (!won) {
                    code = RunScriptText(engine, "solve\nwait 4\n", "monkey-solve");
                    // Read starts from the same mark again, so these counts include the gestures'
                    // part: with one launch before, a second launch here means a restart during
                    // the solution.
                    Seen after = Read(capture.str(), mark, level);
                    // A level that was showing its fail started again under the
                    // solution: solved from its fresh start, then.
                    if (code == 0 && after.completed == 0 && after.launched > seen.launched) {
                        code = RunScriptText(engine, "solve\nwait 4\n", "monkey-solve");
                        after = Read(capture.str(), mark, level);
                    }
                    // From here completions and errors cover gestures and solution together, but
                    // won and restarted keep their earlier values: a level that restarted only
                    // under the solution counts as solved.
                    seen = after;
                    if (code != 0) why = "solve failed: " + seen.failure;
                    else if (seen.completed == 0) why = "solve did not complete the level";
                }
                ++tally.seeds;
                // The order decides: a stuck seed is not looked at for log errors, and a double
                // completion or a logged error outweighs a win. A seed the monkey won with two
                // completions counts under faults, not won.
                if (!why.empty()) {
                    ++tally.stuck;
                    faults.push_back(where + ": stuck: " + why);
                } else if (seen.completed > 1) {
                    ++tally.faults;
                    faults.push_back(where + ": completed " + std::to_string(seen.completed) + " times");
                } else if (!seen.error.empty()) {
                    ++tally.faults;
                    faults.push_back(where + ": logged " + seen.error);
                } else if (won) {
                    ++tally.won;
                } else if (restarted) {
                    ++tally.failed;  // and solved after its fresh start
                } else {
                    ++tally.solved;
                }
            }
            rb::Headless::Close();
        }
        out << std::setw(5) << number << std::setw(7) << tally.seeds << std::setw(15) << tally.won << std::setw(8)
            << tally.failed << std::setw(14) << tally.solved << std::setw(7) << tally.stuck << std::setw(8)
            << tally.faults << '\n';
        out.flush();
        total.seeds += tally.seeds;
        total.won += tally.won;
        total.failed += tally.failed;
        total.solved += tally.solved;
        total.stuck += tally.stuck;
        total.faults += tally.faults;
    }
    out << "  all" << std::setw(7) << total.seeds << std::setw(15) << total.won << std::setw(8) << total.failed
        << std::setw(14) << total.solved << std::setw(7) << total.stuck << std::setw(8) << total.faults << '\n';
    for (const std::string& f : faults) out << "monkey: " << f << '\n';
    return total.stuck == 0 && total.faults == 0 ? 0 : 1;
}
