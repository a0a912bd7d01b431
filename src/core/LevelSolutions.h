#pragma once
// Every level ships a solution script: assets/levels/solutions/levelNN.script
// for the level object "LevelNN". The headless command `solve` plays the one
// of the level shown now.
#include <string>

// A level whose state a player can scramble past what its shipped script
// expects (a sort, say) writes its solution from what it finds: `solve`
// plays that script instead of the shipped one. A component of the level's
// object that implements it is asked first.
class SolvesFromHere {
public:
    virtual ~SolvesFromHere() = default;
    // The moves that win from the level as it stands, as script text (it may
    // end in `solve` to ask again once an animation is over); "" to play the
    // shipped script.
    virtual std::string SolutionFromHere() = 0;
};

// Installs the `solve` hook of headless runs.
void InstallLevelSolutions();
// The solution script of the current level, or "" with the reason in `why`.
std::string CurrentLevelSolution(std::string& why);
