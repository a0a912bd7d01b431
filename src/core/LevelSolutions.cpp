/*
 * Finds the script that wins the level GameplayHandler shows now and returns its path to the
 * headless solve hook. A SolvesFromHere component on the level object goes first, its moves
 * written to a temporary file; otherwise the path is built from the level's name. Failures return
 * an empty string and put the reason in `why`.
 */
#include "core/LevelSolutions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "core/GameplayHandler.h"
#include "platform/run/Engine.h"
#include "platform/run/Headless.h"

void InstallLevelSolutions() { rb::Headless::SetSolveHook(CurrentLevelSolution); }

std::string CurrentLevelSolution(std::string& why) {
    GameplayHandler* flow = GameplayHandler::instance.Get();
    if (!flow) {
        why = "the gameplay scene is not loaded";
        return {};
    }
    int c = flow->CurrentLevel();
    if (c < 0 || c >= int(flow->Levels.size()) || !flow->Levels[size_t(c)]) {
        why = "no level is shown";
        return {};
    }
    rb::GameObject& level = *flow->Levels[size_t(c)];
    std::string name = level.Name();
    // Script names are lower case: "Level07" gives "level07.script". The unsigned char parameter
    // keeps std::tolower defined for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    if (auto* solver = level.GetComponent<SolvesFromHere>()) {
        const std::string moves = solver->SolutionFromHere();
        // Empty moves fall through to the shipped script.
        if (!moves.empty()) {
            std::error_code error;
            const auto file = std::filesystem::temp_directory_path(error) / ("riddlebox-solve-" + name + ".script");
            std::ofstream out(file);
            out << moves;
            if (out.good()) return file.string();
            why = "cannot write " + file.string();
            return {};
        }
    }
    rb::Engine* engine = rb::Engine::Current();
    std::string path = (engine ? engine->AssetsDir() : std::string("assets")) + "/levels/solutions/" + name + ".script";
    if (!std::filesystem::exists(path)) {
        why = path + " does not exist";
        return {};
    }
    return path;
}
