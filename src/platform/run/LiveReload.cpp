/*
 * Turns edits in the asset folder into a rebuilt scene or an on-screen error while the world keeps
 * running. The end of a frame's late update triggers a look at the folder when one is due, and
 * changed files go on to be checked one by one. The shown scene decides whether a reload happens;
 * faults in other files are only displayed. Files that failed are remembered between rounds, so an
 * error stays up until its file passes a later check.
 */
#include "platform/run/LiveReload.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/run/Script.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/Log.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Time.h"
#include "platform/services/Localization.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

// rfind with position 0 can match only at the start, so a mismatch does not scan the rest of the
// text.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// How many messages the overlay shows at once; the rest are counted.
constexpr size_t kShownErrors = 3;

} // namespace

// The loader is held by reference, so it must outlive this object.
LiveReload::LiveReload(SceneLoader& loader, Options options)
    : loader_(loader), options_(std::move(options)), watcher_(loader.AssetsDir()) {}

// With pollFrames at 15, fourteen calls return early and the fifteenth looks. The timed branch
// drops any overshoot: after 0.26 s against 0.25 s, counting restarts from 0.
void LiveReload::AfterLateUpdate(World& world) {
    if (options_.pollFrames > 0) {
        if (++framesSinceLook_ < options_.pollFrames) return;
        framesSinceLook_ = 0;
    } else {
        sinceLook_ += Time::UnscaledDelta();
        if (sinceLook_ < options_.pollSeconds) return;
        sinceLook_ = 0;
    }
    Poll(world);
}

// True means files changed, even if they turned out faulty. A direct call leaves the cadence
// counters alone.
bool LiveReload::Poll(World& world) {
    std::vector<std::string> changed = watcher_.Poll();
    if (changed.empty()) return false;
    Changed(world, changed);
    return true;
}

// The one fault of a changed file that stands on its own, or "".
std::string LiveReload::CheckFile(const std::string& file) const {
    const std::string path = (fs::path(loader_.AssetsDir()) / file).string();
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};  // gone: what needed it says so
    std::string text, why;
    if (!ReadTextFile(path, text, why)) return "[" + file + "] " + why;
    if (fs::path(file).extension() == ".script") {
        ScriptError error;
        if (!Script::Parse(text, file, error, options_.screen)) return error.ToString();
        return {};
    }
    nlohmann::json doc;
    if (!ReadJson(text, doc, why)) return "[" + file + "] not valid JSON: " + why;
    // Scenes and prefabs compile on their own; build lists and the
    // templates a list makes scenes from are checked through the list.
    const std::string top = file.substr(0, file.find('/'));
    // For "levels/level01.json" the top folder is "levels". A name without a slash is kept whole
    // and normally stops here, having been checked as JSON only.
    if (top != "scenes" && top != "levels" && top != "prefabs") return {};
    if (StartsWith(file, "scenes/build")) return {};
    for (const SceneEntry& entry : loader_.Builds().Scenes())
        if (!entry.vars.empty() && entry.file == file) return {};
    SceneCache alone(loader_.AssetsDir(), loader_.Registry());
    std::string error;
    if (!alone.Get(file, &error)) return error;
    return {};
}

void LiveReload::Changed(World& world, const std::vector<std::string>& files) {
    // Read before the overlay is updated below; afterwards the earlier state is lost and "fixed"
    // could not be reported.
    const bool hadError = HasError();
    std::set<std::string> check(files.begin(), files.end());
    // The set merges old failures with new changes, so no file is checked twice. A broken file
    // that has since been deleted passes CheckFile and is forgotten.
    check.insert(broken_.begin(), broken_.end());
    broken_.clear();

    std::vector<std::string> errors;
    auto add = [&errors](std::string message) {
        if (!message.empty() && std::find(errors.begin(), errors.end(), message) == errors.end())
            errors.push_back(std::move(message));
    };

    // The build list and the shown scene, afresh: the one error that keeps
    // the scene as it is.
    const std::string scene = !world.ActiveSceneName().empty() ? world.ActiveSceneName()
                              : world.ActiveSceneIndex() >= 0  ? std::to_string(world.ActiveSceneIndex())
                                                               : std::string();
    const std::string sceneError = loader_.Refresh(scene);
    add(sceneError);

    bool tables = false;
    for (const std::string& file : check) {
        if (StartsWith(file, "i18n/")) {
            tables = true;
            continue;
        }
        std::string error = CheckFile(file);
        if (!error.empty()) broken_.insert(file);
        add(std::move(error));
    }
    if (tables) {
        const std::string refused = Localization::CheckFiles(loader_.AssetsDir());
        if (refused.empty()) {
            Localization::Load(loader_.AssetsDir());  // the current language stays
        } else {
            // The refusal is one message for the whole folder, so every table in this round is
            // marked for another try.
            for (const std::string& file : check)
                if (StartsWith(file, "i18n/")) broken_.insert(file);
            add(refused);
        }
    }

    nlohmann::ordered_json line = {{"type", "watch"}};
    if (sceneError.empty() && !scene.empty()) {
        // The tables were loaded above, ahead of this request.
        if (!world.HasPendingScene()) world.LoadScene(scene);
        ++reloads_;
        line["reloaded"] = scene;
    }
    if (!errors.empty()) {
        std::string message;
        // Five errors show the first three, then "(and 2 more". A scene error was added first, so
        // it leads here and is the one logged.
        for (size_t i = 0; i < errors.size() && i < kShownErrors; ++i) message += (i ? "\n\n" : "") + errors[i];
        if (errors.size() > kShownErrors)
            message += "\n\n(and " + std::to_string(errors.size() - kShownErrors) + " more: riddlebox --check-assets)";
        overlay_.Show(message, sceneError.empty() ? "Asset error: fix the file to go on"
                                                  : "Asset error: the last good version keeps running");
        line["error"] = message;
        Log::Error("watch", errors.front());
    } else {
        overlay_.Clear();
        if (hadError) line["fixed"] = true;
    }
    // Only the files that changed this time, not the earlier failures checked along with them.
    line["files"] = files;
    if (options_.report) options_.report(line);
}

} // namespace rb
