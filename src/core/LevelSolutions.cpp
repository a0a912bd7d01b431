/*
 * Connects the headless `solve` hook to the level on screen: it asks the gameplay controller for
 * its current level and builds a script path from that object's name.
 */
#include "core/LevelSolutions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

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
    std::string name = flow->Levels[size_t(c)]->Name();
    // tolower is undefined for negative char values, hence the unsigned char parameter. "Level07"
    // becomes "level07".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    // With no engine running, the path is relative to the working directory.
    rb::Engine* engine = rb::Engine::Current();
    std::string path = (engine ? engine->AssetsDir() : std::string("assets")) + "/levels/solutions/" + name + ".script";
    if (!std::filesystem::exists(path)) {
        why = path + " does not exist";
        return {};
    }
    return path;
}
