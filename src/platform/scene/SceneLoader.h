#pragma once
// Loads the scenes of the build list into a world: by build index ("0", "1")
// or by name ("Loading"). Each file is compiled once (SceneCache); loading a
// scene again only instantiates it. A scene that cannot be built is refused
// with one logged message and the current scene stays as it is.
//
//   SceneLoader loader(assetsDir);        // uses ComponentRegistry::Current()
//   loader.Install(world);                // world.LoadScene(0) now works
//
// The loader must outlive its use by the world. The most recently made live
// loader is Current(): Prefabs::Instantiate goes through its cache.
//
// A scene that will load soon (the one a loading screen leads to) can be
// compiled ahead, on a worker thread with a cache of its own, while the
// current scene plays: loading it then only instantiates it. Prepare takes
// the finished compile (waiting for it if it is still running) and keeps its
// files in the cache. A browser page runs one thread: there the scene
// compiles when it loads, as without CompileAhead.
#include <memory>
#include <string>

#include "platform/scene/BuildList.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/World.h"

namespace rb {

class SceneLoader {
public:
    explicit SceneLoader(std::string assetsDir, const ComponentRegistry& registry = ComponentRegistry::Current(),
                         std::string build = "");
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    static SceneLoader* Current();

    // Reads the build list (of the build named at construction) and becomes the world's scene loader. False
    // (after logging) when the build list is missing or malformed.
    bool Install(World& world);

    // What builds the scene (it also sets the world's active scene), or
    // null after logging. Everything is checked before anything is made.
    World::SceneBuild Prepare(const std::string& indexOrName);

    // Compiles every scene of the build list now; the first error, or empty.
    std::string Preload();

    // Reads the files again after an edit: the build list, and the scene
    // `indexOrName` compiled into a new cache (empty: none). Only when both
    // are sound do they replace the loader's list and cache; the error
    // ("[file] /json/path: ...") otherwise, and the loader stays as it was.
    std::string Refresh(const std::string& indexOrName);

    // Starts compiling a scene of the build list in the background (see
    // above); nothing when it is compiled already, is being compiled, or is
    // not in the build list (its load then logs the error). One at a time: a
    // new request waits for the one before.
    void CompileAhead(const std::string& indexOrName);
    // Whether a compile started by CompileAhead has not been taken yet.
    bool CompilingAhead() const { return ahead_ != nullptr; }
    // The compiled scene if it is ready (compiled before, or its compile
    // ahead has finished: its files then join the cache), else null. Never
    // waits, so a loading screen can ask every frame.
    std::shared_ptr<const SceneTemplate> CompiledIfReady(const std::string& indexOrName);
    // The compiled scene, waiting for a compile ahead to finish or compiling
    // it now; null (after logging) when it is not in the build list or fails.
    std::shared_ptr<const SceneTemplate> Compiled(const std::string& indexOrName);

    const BuildList& Builds() const { return builds_; }
    SceneCache& Cache() { return cache_; }
    const ComponentRegistry& Registry() const { return registry_; }
    const std::string& AssetsDir() const { return assetsDir_; }

private:
    struct Ahead;
    // The finished compile of `entry`, when CompileAhead started it; its files join the cache.
    std::shared_ptr<const SceneTemplate> TakeAhead(const SceneEntry& entry, std::string* error);
    void FinishAhead();

    std::string assetsDir_;
    const ComponentRegistry& registry_;
    SceneCache cache_;
    std::string build_;
    BuildList builds_;
    bool hasBuilds_ = false;
    SceneLoader* previous_ = nullptr;
    std::unique_ptr<Ahead> ahead_;
};

} // namespace rb
