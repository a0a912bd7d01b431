#pragma once
// The scenes of the game, by build index and by name: assets/scenes/build.json.
//
//   {"scenes": [
//     {"name": "MainMenu", "file": "scenes/MainMenu.json"},   // index 0
//     {"name": "Gameplay", "file": "scenes/Gameplay.json"},   // index 1
//     "scenes/Loading.json"                                   // index 2, named "Loading"
//   ]}
//
// A plain string entry takes its name from the file name. Names are unique.
//
// Another list of the same form, scenes/build-<name>.json, is the build
// <name> ("riddlebox --build stages"). An entry may stand for several scenes
// made from one template file, one per prefab placed under an object of
// another scene:
//
//     {"each": "scenes/Gameplay.json", "under": "Levels", "file": "scenes/Stage.json"}
//
// gives, in their order there, one scene per child of Levels that places a
// prefab, named as that child ("Level01"), from scenes/Stage.json with these
// words replaced in its text: {{prefab}} the prefab's file, {{name}} the
// child's name, {{stage}} its position among them (from 0), {{stages}} how
// many there are, {{source}} the scene they come from, {{components}} the
// components the source scene gives its placement, as a JSON array ([] for
// none). A whole JSON string "{{stage}}" or "{{stages}}" becomes the number,
// and "{{components}}" the array, so the template is JSON. So a prefab added
// to that scene is a scene of this build too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// Words replaced in a template file's text ("{{prefab}}" -> "levels/level01.json").
using SceneVars = std::vector<std::pair<std::string, std::string>>;

struct SceneEntry {
    int index = 0;
    std::string name;
    std::string file;  // under the assets folder
    SceneVars vars;    // a scene made from a template: its words
    std::string list = "scenes/build.json";  // the build list that names it
};

class BuildList {
public:
    // A scene of the list that could not be had: when the file itself is
    // missing or unreadable, the message names the list's entry
    // ("[scenes/build.json] /scenes/3: scenes/Level.json: no such file");
    // an error inside the file comes back as it is.
    static std::string EntryError(const SceneEntry& entry, const std::string& error);

    static constexpr const char* kFile = "scenes/build.json";
    // The file of a build: kFile for "" and "default", else scenes/build-<build>.json;
    // empty for a name that is not lower-case letters, digits and '-'.
    static std::string FileOf(const std::string& build);
    // The build lists under <assetsDir>/scenes, sorted.
    static std::vector<std::string> Files(const std::string& assetsDir);

    // Reads the list of `build` under assetsDir; nothing with `*error` set to
    // the one message when it is missing or malformed.
    static std::optional<BuildList> Load(const std::string& assetsDir, std::string* error = nullptr,
                                         const std::string& build = "");
    // From text, as if it were the build list file `file`; "each" entries read
    // their source scene under assetsDir.
    static std::optional<BuildList> Parse(const std::string& text, std::string* error = nullptr,
                                          const std::string& assetsDir = "", const std::string& file = kFile);

    // By build index ("0", "1") or by name ("Loading"); null when unknown.
    const SceneEntry* Find(std::string_view indexOrName) const;
    const SceneEntry* At(int index) const;
    const std::vector<SceneEntry>& Scenes() const { return scenes_; }

private:
    std::vector<SceneEntry> scenes_;
    std::string file_ = kFile;

public:
    const std::string& File() const { return file_; }
};

} // namespace rb
