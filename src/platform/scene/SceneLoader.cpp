#include "platform/scene/SceneLoader.h"

#include "platform/scene/Log.h"

namespace rb {
namespace {
SceneLoader* g_current = nullptr;
} // namespace

SceneLoader::SceneLoader(std::string assetsDir, const ComponentRegistry& registry, std::string build)
    : assetsDir_(std::move(assetsDir)), registry_(registry), cache_(assetsDir_, registry), build_(std::move(build)),
      previous_(g_current) {
    g_current = this;
}

SceneLoader::~SceneLoader() {
    if (g_current == this) g_current = previous_;
}

SceneLoader* SceneLoader::Current() { return g_current; }

bool SceneLoader::Install(World& world) {
    std::string error;
    auto builds = BuildList::Load(assetsDir_, &error, build_);
    if (!builds) {
        Log::Error("scene", error);
        return false;
    }
    builds_ = std::move(*builds);
    hasBuilds_ = true;
    world.SetSceneLoader([this](const std::string& scene) { return Prepare(scene); });
    return true;
}

World::SceneBuild SceneLoader::Prepare(const std::string& indexOrName) {
    const SceneEntry* entry = hasBuilds_ ? builds_.Find(indexOrName) : nullptr;
    if (!entry) {
        Log::Error("scene", "[" + indexOrName + "] not in the build list " + builds_.File());
        return {};
    }
    std::string error;
    std::shared_ptr<const SceneTemplate> scene = cache_.Get(entry->file, entry->vars, &error);
    if (!scene) {
        Log::Error("scene", BuildList::EntryError(*entry, error));
        return {};
    }
    return [scene, index = entry->index, name = entry->name](World& world) {
        world.SetActiveScene(index, name);
        scene->Instantiate(world);
    };
}

std::string SceneLoader::Preload() {
    for (const SceneEntry& entry : builds_.Scenes()) {
        std::string error;
        if (!cache_.Get(entry.file, entry.vars, &error)) return BuildList::EntryError(entry, error);
    }
    return {};
}

std::string SceneLoader::Refresh(const std::string& indexOrName) {
    std::string error;
    auto builds = BuildList::Load(assetsDir_, &error, build_);
    if (!builds) return error;
    SceneCache fresh(assetsDir_, registry_);
    if (!indexOrName.empty()) {
        const SceneEntry* entry = builds->Find(indexOrName);
        if (!entry) return "[" + builds->File() + "] no longer names the scene " + indexOrName;
        if (!fresh.Get(entry->file, entry->vars, &error)) return BuildList::EntryError(*entry, error);
    }
    builds_ = std::move(*builds);
    hasBuilds_ = true;
    cache_.Swap(fresh);
    return {};
}

} // namespace rb
