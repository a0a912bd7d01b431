// What the game ships under assets/: every scene and prefab compiles with the
// game's components, and every scenario or solution script parses.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DemoRegistry.h"
#include "app/GameRegistry.h"
#include "platform/run/Engine.h"
#include "platform/run/Script.h"

namespace {

const std::string kAssets = std::string(RB_SOURCE_DIR) + "/assets";

TEST(ShippedAssetsTest, EverySceneAndPrefabCompiles) {
    rb::EngineConfig config;
    config.headless = true;
    config.checkAssets = true;
    config.assetsDir = kAssets;
    rb::Engine engine(config);
    engine.AddRegistration(RegisterDemoComponents);
    engine.AddRegistration(RegisterGameComponents);
    EXPECT_EQ(engine.Run(), 0) << "riddlebox --check-assets names the file and JSON path";
}

TEST(ShippedAssetsTest, EveryScriptParses) {
    int scripts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".script") continue;
        ++scripts;
        rb::ScriptError error;
        EXPECT_TRUE(rb::Script::Load(entry.path().string(), error)) << error.ToString();
    }
    EXPECT_GT(scripts, 0);
}

} // namespace
