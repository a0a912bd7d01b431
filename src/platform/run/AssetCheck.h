#pragma once
// Checks the game's scene files without running them: the build list, every
// scene it names, and every file under assets/scenes and assets/levels
// and assets/prefabs (solution folders aside) compiled as a scene or prefab
// would be, then the translation tables (Localization::CheckTables).
#include <string>

#include "platform/scene/ComponentRegistry.h"

namespace rb {

// The first error ("[file] /json/path: what is wrong"), or empty when every
// file is sound. Files are checked in a fixed order; nothing is logged.
std::string CheckAssets(const std::string& assetsDir,
                        const ComponentRegistry& registry = ComponentRegistry::Current());

} // namespace rb
