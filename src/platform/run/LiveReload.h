#pragma once
// A designer's edit, seen while the game runs (riddlebox --watch): every so
// often the asset folder is looked at (AssetWatcher); when a scene, prefab,
// build list, translation table or solution script has changed, the files
// are checked and the scene shown is built again from them, at once, with
// the store and the run's state as they are (so the same level, in the same
// language, comes back).
//
// What is checked after a change: each changed JSON file read as JSON; each
// changed scene or prefab compiled on its own; the build list and the shown
// scene compiled afresh; the translation tables as Load would take them;
// every scenario script under the folder parsed. A file that fails is shown
// in an ErrorOverlay (file, line and column, JSON path, what to do) until a
// later change makes it sound; it is checked again with every change.
//   - the shown scene does not compile: it is not reloaded; the last good
//     one keeps running under the message;
//   - a table is refused: the loaded tables stay;
//   - any other file fails: the scene is reloaded all the same.
// The scene is reloaded by its name, so a stage that moved in the build list
// comes back as itself. A scene change the game has asked for already
// (pending) takes the new files instead.
//
// Cadence: a window looks every `pollSeconds` of real time; a headless run
// every `pollFrames` frames, so a test sees the same frames each time.
// Every reload and every error is reported as one JSON object:
//   {"type":"watch","reloaded":"Gameplay","files":["levels/level01.json"]}
//   {"type":"watch","error":"[levels/level01.json] line 3, column 9, ...","files":[...]}
//   {"type":"watch","fixed":true,"files":[...]}   (the last error is gone)
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/render/ErrorOverlay.h"
#include "platform/run/AssetWatcher.h"
#include "platform/scene/World.h"

namespace rb {

class SceneLoader;

class LiveReload final : public WorldSystem {
public:
    struct Options {
        double pollSeconds = 0.25;  // real time between looks (window)
        int pollFrames = 0;         // > 0: a look every this many frames instead (headless)
        glm::vec2 screen{720, 1280};  // scripts are checked against this screen
        std::function<void(const nlohmann::ordered_json&)> report;  // each reload and error
    };

    LiveReload(SceneLoader& loader, Options options);

    void AfterLateUpdate(World& world) override;

    // Looks at the folder now; true when something had changed.
    bool Poll(World& world);

    const ErrorOverlay& Overlay() const { return overlay_; }
    bool HasError() const { return overlay_.Visible(); }
    const std::string& Error() const { return overlay_.Message(); }
    int Reloads() const { return reloads_; }

private:
    void Changed(World& world, const std::vector<std::string>& files);
    std::string CheckFile(const std::string& file) const;

    SceneLoader& loader_;
    Options options_;
    AssetWatcher watcher_;
    ErrorOverlay overlay_;
    std::set<std::string> broken_;  // files that failed their check: checked again with every change
    double sinceLook_ = 0;
    int framesSinceLook_ = 0;
    int reloads_ = 0;
};

} // namespace rb
