#pragma once
// The running game: every live object, the loaded scene, the frame loop and
// the engine systems hooked into it. One world is current at a time (the app
// makes one; a test makes its own on the stack).
//
// One frame (Step):
//   1. work posted from other threads     5. engine systems: AfterUpdate (tweens)
//   2. OnStart of components due          6. OnLateUpdate
//   3. engine systems: BeforeUpdate       7. engine systems: AfterLateUpdate
//      (input, pointer calls)                (trigger events), Render
//   4. OnUpdate, then delayed sequences   8. end-of-frame sequences, then the
//                                            destroy queue, then a scene change
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

namespace rb {

// An engine service that runs at fixed points of the frame.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeforeUpdate(World&) {}
    virtual void AfterUpdate(World&) {}
    virtual void AfterLateUpdate(World&) {}
    virtual void Render(World&) {}
    virtual void OnSceneUnloaded(World&) {}
    virtual void OnSceneLoaded(World&) {}  // after a scene's objects are made and enabled
    // After an object's held-back content was made (GameObject::Unfold) and,
    // when it was shown for it, enabled.
    virtual void OnObjectUnfolded(World&, GameObject&) {}
    // Sprites that will be shown soon (the next level, the scene behind a
    // loading screen): made ahead, a few a frame, when there is time.
    virtual void PrepareAhead(World&, const std::vector<std::string>& sprites) { (void)sprites; }
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // --- objects ---
    GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    void Destroy(GameObject* object);    // at the end of the frame
    void Destroy(Component* component);
    void DestroyAfter(GameObject* object, double gameSeconds);
    void KeepAcrossScenes(GameObject* object);  // the root of the object survives scene changes
    const std::vector<GameObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objectCount_; }

    // Active objects by name or "Root/Child" path; the first match.
    GameObject* Find(std::string_view nameOrPath) const;
    // Any object (active or not) by its full path from a root.
    GameObject* FindByPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : roots_)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : roots_) root->GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // --- scenes ---
    // The loader parses and checks a scene (by build index or name) and
    // returns what instantiates it, or null (after logging) when it cannot be
    // built: the old scene then stays as it is. It calls SetActiveScene.
    using SceneBuild = std::function<void(World&)>;
    using SceneLoader = std::function<SceneBuild(const std::string& scene)>;
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    // Unloads the current scene and builds the requested one now (between frames).
    bool LoadSceneNow(const std::string& scene);
    int ActiveSceneIndex() const { return sceneIndex_; }
    bool HasPendingScene() const { return hasPendingScene_; }  // a LoadScene waits for the frame's end
    const std::string& ActiveSceneName() const { return sceneName_; }
    void SetActiveScene(int buildIndex, std::string name);
    int SceneLoadCount() const { return sceneLoads_; }

    // While a batch is open (scene or prefab instantiation), new components
    // get no calls; EndBatch gives them OnCreate / OnEnable in tree order.
    void BeginBatch();
    void EndBatch(const std::vector<GameObject*>& created);

    // --- frame loop ---
    void Step(double realDelta);
    // When the frame being stepped began (the clock, not the game's time):
    // work that can wait (the renderer's after-drawing preparation) stops
    // early in a frame that is already long.
    std::chrono::steady_clock::time_point FrameStarted() const { return frameStarted_; }
    void AddSystem(WorldSystem* system);   // not owned; called in the order added
    void RemoveSystem(WorldSystem* system);
    // The first added system of type T, or null.
    template <class T>
    T* FindSystem() const {
        for (WorldSystem* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    RoutineRunner& Routines() { return routines_; }
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }

    // Layers by name (the usual "Default" = 0, "UI" = 5, more from scenes).
    int LayerFromName(std::string_view name);
    std::string LayerName(int layer) const;

    // Engine-internal: the component lifecycle bookkeeping.
    void ComponentBecameActive(Component& c);
    void ComponentBecameInactive(Component& c);
    bool InBatch() const { return batchDepth_ > 0; }
    void ObjectUnfolded(GameObject& object);

    // Asks the systems to make these sprites ahead (WorldSystem::PrepareAhead);
    // for an object, the sprites its held-back content names.
    void PrepareAhead(const std::vector<std::string>& sprites);
    void PrepareAhead(const GameObject& folded);

private:
    void RunStarts();
    void FlushDestroyed();
    void DeleteTree(GameObject* object, bool detach = true);
    // Out of their sibling lists, one pass a list; `queuedOnly`: they are all
    // the queued tops of a flush.
    void Detach(const std::vector<GameObject*>& objects, bool queuedOnly = false);
    void UnloadScene();
    void Compact(std::vector<Component*>& list, int Component::*slot);

    std::vector<GameObject*> roots_;  // owned
    std::vector<Component*> updates_, lateUpdates_;
    size_t updateHoles_ = 0, lateHoles_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    struct Timed { Ref<GameObject> object; double at; };
    std::vector<Timed> timedDestroy_;
    std::vector<WorldSystem*> systems_;
    RoutineRunner routines_;
    SceneLoader sceneLoader_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    int sceneIndex_ = -1;
    std::string sceneName_;
    int sceneHandle_ = 1;
    int sceneLoads_ = 0;
    int batchDepth_ = 0;
    bool paused_ = false;
    size_t objectCount_ = 0;
    std::vector<std::string> layerNames_;
    World* previous_ = nullptr;
    std::chrono::steady_clock::time_point frameStarted_{};

    friend class GameObject;
};

} // namespace rb
