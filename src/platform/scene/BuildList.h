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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

struct SceneEntry {
    int index = 0;
    std::string name;
    std::string file;  // under the assets folder
};

class BuildList {
public:
    // A scene of the list that could not be had: when the file itself is
    // missing or unreadable, the message names the list's entry
    // ("[scenes/build.json] /scenes/3: scenes/Level.json: no such file");
    // an error inside the file comes back as it is.
    static std::string EntryError(const SceneEntry& entry, const std::string& error);

    static constexpr const char* kFile = "scenes/build.json";

    // Reads <assetsDir>/scenes/build.json; nothing with `*error` set to the
    // one message when it is missing or malformed.
    static std::optional<BuildList> Load(const std::string& assetsDir, std::string* error = nullptr);
    // From text, as if it were the build list file.
    static std::optional<BuildList> Parse(const std::string& text, std::string* error = nullptr);

    // By build index ("0", "1") or by name ("Loading"); null when unknown.
    const SceneEntry* Find(std::string_view indexOrName) const;
    const SceneEntry* At(int index) const;
    const std::vector<SceneEntry>& Scenes() const { return scenes_; }

private:
    std::vector<SceneEntry> scenes_;
};

} // namespace rb
