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
// Up to `KeepAllUpTo` levels every entry is made. Past that only the rows
// the viewport shows, and `SpareRows` on either side, have entries: as the
// content scrolls, the entries of rows that leave are moved to the rows that
// come, taking their level's name, number, tap and lock state. The level
// lists (LevelLocking.Levels, the menu's Levels) then hold one place per
// level, empty where no entry shows it.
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
    int KeepAllUpTo = 64;
    int SpareRows = 2;

    static void Bind(rb::ComponentTypeBuilder<LevelGrid>& type);

    void OnCreate() override;
    void OnLateUpdate() override;

    // The entries made (shown or kept for reuse).
    int EntriesMade() const { return int(slots_.size()); }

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

private:
    struct Slot {
        rb::Ref<rb::GameObject> entry;
        int level = -1;  // the level it shows, -1: none (hidden)
    };
    // A new entry for level `i` (null when the copy failed: logged).
    rb::GameObject* MakeEntry();
    // Makes `entry` the entry of level `i`: its place, name, number and tap.
    void ShowLevel(rb::GameObject& entry, int i);
    // The rows the viewport shows now, with the spare rows; false when the
    // grid is not on a screen yet.
    bool RowsInView(int& first, int& last) const;
    // Gives the levels of rows first .. last entries, reusing the others'.
    void ShowRows(int first, int last);
    std::vector<rb::Ref<rb::GameObject>>* LevelList();

    std::vector<Slot> slots_;
    std::vector<int> stages_;
    int count_ = 0;
    int columns_ = 1;
    bool windowed_ = false;
    int firstRow_ = -1, lastRow_ = -1;
};
