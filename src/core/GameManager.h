#pragma once
// The run state of GameManager: one plain object per process, never stored
// (it lives in RunState, which the tests reset).

class GameManager {
public:
    static GameManager& Instance();

    bool Tapped = false;          // level objects ignore input while set
    bool ForUI = false;           // a menu popup or menu scene change is in progress
    bool OntouchFalse = false;    // laser reflectors ignore touch
    int LevelSelectionwww = -1;   // picked level index, while LevelSelcted
    bool LevelSelcted = false;    // play follows the picked level
    int VAlue = -1;               // train-level state
    bool IsCheckforRun = false;   // the level-9 drop succeeded

private:
    friend struct RunState;
    GameManager() = default;
};
