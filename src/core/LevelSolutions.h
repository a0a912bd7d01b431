#pragma once
// Every level ships a solution script: assets/levels/solutions/levelNN.script
// for the level object "LevelNN". The headless command `solve` plays the one
// of the level shown now.
#include <string>

// Installs the `solve` hook of headless runs.
void InstallLevelSolutions();
// The solution script of the current level, or "" with the reason in `why`.
std::string CurrentLevelSolution(std::string& why);
