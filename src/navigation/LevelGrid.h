#pragma once
// Builds the entries of the level-selection grid when its panel is first
// shown: one copy of `Template` per level of the gameplay scene (the length
// of GameplayHandler.Levels in the file of build index 1, so adding a level to
// the gameplay scene adds its entry; the level index, config/levels.json, says
// how many without reading the scene, and a test keeps it in step), in rows of
// `Columns` from the top of `Content`. Each copy shows its level number, its
// button (child 0) calls LevelLocking.LevelSelection with its index, and the
// copies become LevelLocking.Levels of the same object, before it starts.
// `Content` is anchored along its viewport's top and grows to hold every row
// (its height is set here; the grid scrolls it).
//
// On the splash menu (an AsyncOperationProgressExample on the same object)
// the entries are the stage scenes of the build list instead: each copy is
// a level button (its UiButton calls LevelButton.LoadLevel with the stage's
// build index; child 0 its lock mark), and the copies become the menu's Levels.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class LevelGrid : public rb::Component {
    RB_COMPONENT(LevelGrid)
public:
    rb::Ref<rb::GameObject> Template;  // an entry, kept hidden
    rb::Ref<rb::GameObject> Content;
    int Columns = 4;
    glm::vec2 CellSize{140, 140};
    glm::vec2 Spacing{20, 20};
    float Padding = 20;  // above the first row and below the last

    static void Bind(rb::ComponentTypeBuilder<LevelGrid>& type);

    void OnCreate() override;

    // The number of levels of the gameplay scene: from the level index
    // {"scene": "scenes/Gameplay.json", "levels": 62} when it names the
    // scene of build index 1, else (no index, a damaged one: logged) counted
    // in the compiled scene; -1 (with `*error` set) when that cannot be read
    // or holds no GameplayHandler.
    static int GameplayLevelCount(std::string* error = nullptr);
    // The count in the compiled gameplay scene itself (what the index must say).
    static int LevelsInGameplayScene(std::string* error = nullptr);
    // What is wrong with the level index of an asset folder (it names another
    // scene, or another count than the scene holds), or empty; no index is fine.
    static std::string CheckLevelIndex(const std::string& assetsDir);
    static constexpr const char* kLevelIndex = "config/levels.json";
    // The build indices of the stage scenes (scenes made from a template for
    // each level), in order.
    static std::vector<int> StageScenes();
};
