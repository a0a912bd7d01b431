#pragma once
// Checks the game's asset files without running them: every JSON file under
// the assets folder read as the game reads it (syntax, depth, duplicate keys,
// regular files only), the build lists, every scene they name, and every
// file under assets/scenes and assets/levels and assets/prefabs (solution
// folders aside) compiled as a scene or prefab would be (with the texts each
// shows, CheckVisibleTexts), then the translation tables
// (Localization::CheckTables) and what the game itself adds (AddAssetCheck:
// its settings files).
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"

namespace rb {

// The first error ("[file] /json/path: what is wrong"), or empty when every
// file is sound. Files are checked in a fixed order; nothing is logged.
std::string CheckAssets(const std::string& assetsDir,
                        const ComponentRegistry& registry = ComponentRegistry::Current());

// A check of the game's own files: the first error, or "" when sound.
using AssetCheck = std::function<std::string(const std::string& assetsDir)>;
// Checks CheckAssets runs after the engine's own, in the order they came.
void AddAssetCheck(std::string name, AssetCheck check);

// Every text a compiled scene shows: a UiText or TextRenderer whose text
// holds a letter must carry a LocalizedText key, and every key must be in
// `englishKeys` (sorted). The first fault ("[file] /Object/Path: ..."), or
// empty. Texts of digits, signs and emoji only (set by code or the same in
// every language) pass.
class SceneTemplate;
std::string CheckVisibleTexts(const SceneTemplate& scene, const std::vector<std::string>& englishKeys);

} // namespace rb
