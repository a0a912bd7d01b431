#pragma once
// The run state: everything the game remembers from one scene to the next
// within a process and never stores. GameManager's fields and the class-wide
// flags that the flow, the menus and the levels name (GameplayHandler::skip,
// Loading::SceneToLoad, Level8Click::bucketPlaced, ...) all live in this one
// struct; those class-wide names are references into it. A process starts
// with a fresh one; Reset brings it back to that (test fixtures call it
// between cases instead of clearing statics one by one).
#include <string>

#include "core/GameManager.h"

struct RunState {
    GameManager game;

    // the gameplay flow
    bool skip = false;               // GameplayHandler::skip: the next NextLevel skips the interstitial
    bool gameplayRetried = false;    // GameplayHandler::retriedLevel
    bool allLevelsDone = false;      // the last level was just left by Next: the reload shows the end card
    // the shared buttons
    bool levelTrue = false;          // ButtonSoundsClick::LevelTrue
    bool buttonsRetried = false;     // ButtonSoundsClick::retriedLevel
    // scene changes and the menu
    int sceneToLoad = 0;             // Loading::SceneToLoad
    bool loadingAdShown = false;     // Loading::AdsDisplayed
    bool analyticsStarted = false;   // _1MainMenu::GAinitialized
    bool splashShown = false;        // AsyncOperationProgressExample::isAppOpenShowed
    int stageShown = -1;             // the stage scene shown last (-1 after the splash menu): a reload skips its start screen
    bool gameLaunched = false;       // AnalyticsBootstrap::gameLaunched
    std::string storePackage;        // _1MainMenu::StorePackageLoc
    // the levels
    bool bucketPlaced = false;       // Level8Click::bucketPlaced
    int clickBlockers = 0;           // active ClickBlocker objects
    // the screen
    float cameraSize = 0;            // CameraPropertiesCheck::cameraSize

    static RunState& Current();
    static void Reset();
};
