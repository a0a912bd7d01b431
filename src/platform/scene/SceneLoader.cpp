/*
 * Turns a scene's index or name into a compiled template, and that into a function that fills a
 * world. Lookups go through the build list, which Install or Refresh must have read first, and
 * then to the cache, which compiles on a miss. One compile may run ahead on a worker thread with
 * its own cache; the main thread joins the worker before it merges or drops that cache.
 */
#include "platform/scene/SceneLoader.h"

#include <atomic>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/scene/Log.h"

namespace rb {
namespace {
SceneLoader* g_current = nullptr;
} // namespace

// A compile running on its own thread, with its own cache: nothing it touches
// is shared with the main thread until it is joined.
struct SceneLoader::Ahead {
    Ahead(const std::string& assetsDir, const ComponentRegistry& registry) : cache(assetsDir, registry) {}
    std::string file;
    std::vector<std::pair<std::string, std::string>> vars;
    SceneCache cache;
    std::shared_ptr<const SceneTemplate> result;
    std::string error;
    // Set by the worker as its last step and polled by CompiledIfReady, which joins only after
    // seeing it true.
    std::atomic<bool> done{false};
    std::thread worker;
};

// The cache is built from the member assetsDir_, not the parameter, which has been moved from by
// then. This relies on assetsDir_ being declared before cache_.
SceneLoader::SceneLoader(std::string assetsDir, const ComponentRegistry& registry, std::string build)
    : assetsDir_(std::move(assetsDir)), registry_(registry), cache_(assetsDir_, registry), build_(std::move(build)),
      previous_(g_current) {
    g_current = this;
}

SceneLoader::~SceneLoader() {
    FinishAhead();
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
    std::shared_ptr<const SceneTemplate> scene = TakeAhead(*entry, &error);
    // A compile ahead that failed has left its message in error, so the same file is not compiled
    // a second time just to fail again.
    if (!scene && error.empty()) scene = cache_.Get(entry->file, entry->vars, &error);
    if (!scene) {
        Log::Error("scene", BuildList::EntryError(*entry, error));
        return {};
    }
    // The function holds the template by shared pointer and copies index and name, so it does not
    // depend on the cache or on the build list entry.
    return [scene, index = entry->index, name = entry->name](World& world) {
        world.SetActiveScene(index, name);
        scene->Instantiate(world);
    };
}

std::string SceneLoader::Preload() {
    FinishAhead();
    for (const SceneEntry& entry : builds_.Scenes()) {
        std::string error;
        if (!cache_.Get(entry.file, entry.vars, &error)) return BuildList::EntryError(entry, error);
    }
    return {};
}

std::string SceneLoader::Refresh(const std::string& indexOrName) {
    // A compile ahead read the files as they were: drop it.
    if (ahead_) {
        if (ahead_->worker.joinable()) ahead_->worker.join();
        ahead_.reset();
    }
    std::string error;
    auto builds = BuildList::Load(assetsDir_, &error, build_);
    if (!builds) return error;
    // The edited files compile into a separate cache, so each early return below leaves builds_
    // and cache_ untouched.
    SceneCache fresh(assetsDir_, registry_);
    if (!indexOrName.empty()) {
        const SceneEntry* entry = builds->Find(indexOrName);
        if (!entry) return "[" + builds->File() + "] no longer names the scene " + indexOrName;
        if (!fresh.Get(entry->file, entry->vars, &error)) return BuildList::EntryError(*entry, error);
    }
    builds_ = std::move(*builds);
    hasBuilds_ = true;
    // After the swap the old cache dies with fresh. Scenes other than the one compiled here
    // compile again on their next use.
    cache_.Swap(fresh);
    return {};
}

void SceneLoader::CompileAhead(const std::string& indexOrName) {
#ifdef __EMSCRIPTEN__
    (void)indexOrName;  // one thread: the scene compiles when it loads
#else
    const SceneEntry* entry = hasBuilds_ ? builds_.Find(indexOrName) : nullptr;
    if (!entry || cache_.Contains(entry->file, entry->vars)) return;
    if (ahead_ && ahead_->file == entry->file && ahead_->vars == entry->vars) return;
    FinishAhead();
    ahead_ = std::make_unique<Ahead>(assetsDir_, registry_);
    ahead_->file = entry->file;
    ahead_->vars = entry->vars;
    // The worker uses this raw pointer, so the Ahead must stay at its address until the thread is
    // joined. Each path that resets ahead_ joins first.
    Ahead* ahead = ahead_.get();
    ahead->worker = std::thread([ahead] {
        ahead->result = ahead->cache.Get(ahead->file, ahead->vars, &ahead->error);
#ifdef __GLIBC__
        // The parsed files were this thread's: give their pages back, or the
        // process keeps them for a thread that has ended.
        malloc_trim(0);
#endif
        ahead->done = true;
    });
#endif
}

std::shared_ptr<const SceneTemplate> SceneLoader::TakeAhead(const SceneEntry& entry, std::string* error) {
    if (!ahead_ || ahead_->file != entry.file || ahead_->vars != entry.vars) return nullptr;
    ahead_->worker.join();
    std::shared_ptr<const SceneTemplate> result = std::move(ahead_->result);
    // The message is copied out before ahead_ is reset, because the reset destroys it.
    if (!result && error) *error = ahead_->error;
    cache_.Adopt(ahead_->cache);
    ahead_.reset();
    return result;
}

std::shared_ptr<const SceneTemplate> SceneLoader::CompiledIfReady(const std::string& indexOrName) {
    const SceneEntry* entry = hasBuilds_ ? builds_.Find(indexOrName) : nullptr;
    if (!entry) return nullptr;
    if (ahead_ && ahead_->done) FinishAhead();
    // Get would compile a missing scene on the spot and stall the frame, so Contains is asked
    // first.
    if (!cache_.Contains(entry->file, entry->vars)) return nullptr;
    return cache_.Get(entry->file, entry->vars);
}

std::shared_ptr<const SceneTemplate> SceneLoader::Compiled(const std::string& indexOrName) {
    FinishAhead();
    const SceneEntry* entry = hasBuilds_ ? builds_.Find(indexOrName) : nullptr;
    if (!entry) {
        Log::Error("scene", "no scene \"" + indexOrName + "\" in the build list");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const SceneTemplate> scene = cache_.Get(entry->file, entry->vars, &error);
    if (!scene) Log::Error("scene", BuildList::EntryError(*entry, error));
    return scene;
}

// Waits for the worker, whichever scene it compiles, and keeps its files. Its result and error are
// dropped: callers ask cache_ afterwards.
void SceneLoader::FinishAhead() {
    if (!ahead_) return;
    if (ahead_->worker.joinable()) ahead_->worker.join();
    cache_.Adopt(ahead_->cache);
    ahead_.reset();
}

} // namespace rb
