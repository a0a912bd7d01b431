#pragma once
// The shipped game headless on its stages build: the splash menu at build
// index 0, then one scene per level.
#include "support/GameHarness.h"

class StagesFixture : public GameHarness {
protected:
    StagesFixture() : GameHarness(std::string(RB_SOURCE_DIR) + "/assets", "stages") {}

    static constexpr const char* kGrid = "Canvas/LevelSelection/Card/Viewport/Content";
    std::string Entry(int n) { return std::string(kGrid) + "/Level" + (n < 10 ? "0" : "") + std::to_string(n); }
};
