/*
 * Owns the tree of game objects and drives their components through creation, start, update and
 * destruction. Step runs a frame in a fixed order: pending starts, updates, routines, late
 * updates, rendering, then queued destruction and at most one scene change. Destroy and LoadScene
 * only record a request, so objects are not freed and scenes are not swapped in the middle of the
 * update loops. Component callbacks can create, disable or destroy other objects, so the loops
 * here work from moved-out queues, weak references or indices rather than iterators.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/scene/Check.h"
#include "platform/scene/Log.h"
#include "platform/scene/MainThread.h"
#include "platform/scene/Time.h"

namespace rb {
namespace {
World* g_current = nullptr;
constexpr int kPersistentScene = -1;
} // namespace

World::World() : previous_(g_current) {
    g_current = this;
    layerNames_ = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    // The slots after the six names stay empty; LayerFromName hands out those from 8 up.
    layerNames_.resize(32);
    // The clock is static and shared by all worlds, so making a world sets it back.
    Time::Reset();
}

World::~World() {
    // The list is copied and emptied first, so DeleteTree need not detach each root. g_current is
    // restored last, which lets OnDestroy still reach this world through Current().
    std::vector<GameObject*> all = roots_;
    roots_.clear();
    for (GameObject* root : all) DeleteTree(root, false);
    roots_.clear();
    routines_.Clear();
    g_current = previous_;
}

World& World::Current() {
    RB_REQUIRE(g_current, "scene", "World::Current", "no world is running");
    return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

// --- objects -------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto* object = new GameObject(std::move(name));
    object->world_ = this;
    // A child takes its parent's scene, so an object made under a persistent root carries the
    // persistent handle too.
    object->sceneHandle_ = parent ? parent->sceneHandle_ : sceneHandle_;
    object->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(object);
    object->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    ++objectCount_;
    GameObject::NoteUiChange();
    return object;
}

// Flags the whole subtree at once, so searches skip it from now on, but queues only the top. The
// objects stay in memory until FlushDestroyed. A second call on the same object, or on one below
// it, does nothing.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_) return;
    GameObject::NoteUiChange();
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyQueued_ = true;
        for (GameObject* child : o->children_) stack.push_back(child);
    }
    destroyObjects_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    destroyComponents_.push_back(component);
}

void World::DestroyAfter(GameObject* object, double gameSeconds) {
    // The due moment is in game time, so it shifts with the time scale: 2 seconds at scale 0.5
    // take 4 real seconds. Step checks the list near the end of the frame.
    if (object) timedDestroy_.push_back({object, Time::Now() + gameSeconds});
}

void World::KeepAcrossScenes(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    // Only the root is marked, because UnloadScene looks at roots alone; whatever hangs below it
    // stays with it.
    object->sceneHandle_ = kPersistentScene;
}

// Takes objects out of their parents' child lists, or out of roots_, but leaves parent_ set:
// DeleteTree still needs it to correct the parent's watched count.
void World::Detach(const std::vector<GameObject*>& objects, bool queuedOnly) {
    GameObject::NoteUiChange();
    if (objects.size() == 1) {
        GameObject* o = objects.front();
        std::erase(o->parent_ ? o->parent_->children_ : roots_, o);
        return;
    }
    // Gathers the distinct lists so each is swept once: 100 objects under one parent cost one
    // pass, not 100.
    std::unordered_set<std::vector<GameObject*>*> lists;
    for (GameObject* o : objects) lists.insert(o->parent_ ? &o->parent_->children_ : &roots_);
    if (queuedOnly) {
        // Every queued object in these lists is one of `objects`: their
        // parents are not queued, so each is the top of a tree that goes now.
        for (auto* list : lists) std::erase_if(*list, [](GameObject* o) { return o->destroyQueued_; });
        return;
    }
    // Objects removed by UnloadScene carry no destroy flag yet, so they are recognised by
    // membership in this set.
    std::unordered_set<GameObject*> going(objects.begin(), objects.end());
    for (auto* list : lists) std::erase_if(*list, [&going](GameObject* o) { return going.count(o) > 0; });
}

void World::DeleteTree(GameObject* object, bool detach) {
    // Detach, give every component of the subtree its last calls, then delete.
    GameObject::NoteUiChange();
    if (detach) Detach({object});
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        // With the flag set, a Destroy call made from a callback below returns early instead of
        // queueing an object that is about to be freed.
        o->destroyQueued_ = true;
        for (GameObject* child : o->children_) stack.push_back(child);
    }
    for (GameObject* o : order) {
        // The size is read again each time round, since a callback may add a component to this
        // object.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Set before the call below, so that the component's routines stop even when its
            // object is still active.
            c.destroyQueued_ = true;
            ComponentBecameInactive(c);
            // OnDestroy pairs with OnCreate: a component whose object was never active gets
            // neither.
            if (c.created_) c.OnDestroy();
        }
    }
    // Watchers that did not stop with their components leave the counts of
    // the parents that stay.
    if (object->parent_ && object->watchedBelow_) object->parent_->AddWatchedBelow(-object->watchedBelow_);
    // Deletion waits until the whole subtree has had its last calls, so OnDestroy can still look
    // at parents and children.
    for (GameObject* o : order) {
        o->children_.clear();
        delete o;
        --objectCount_;
    }
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until the queues are empty.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // The queue is moved out before the loop, so a Destroy made in OnDestroy lands in a fresh
        // queue and is handled on the next round.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            ComponentBecameInactive(*c);
            if (c->created_) c->OnDestroy();
            auto& list = c->owner_->components_;
            // Erasing the owner's entry frees the component; c must not be used after this line.
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        // The trees go in the order they were destroyed; all leave their
        // parents' lists first, together (one pass a list, not one per object).
        std::vector<GameObject*> tops;
        // References rather than pointers, because OnDestroy in one tree may lead to the deletion
        // of another before its turn comes.
        std::vector<Ref<GameObject>> order;
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o) continue;
            // It goes with a queued ancestor (a queued object is in this flush
            // or under one that is).
            bool under = false;
            // If a child is destroyed and then its parent, both are queued. The child is skipped
            // here because its parent is flagged, and it is deleted once, with the parent's tree.
            for (GameObject* p = o->parent_; p && !under; p = p->parent_) under = p->destroyQueued_;
            if (under) continue;
            tops.push_back(o);
            order.push_back(ref);
        }
        Detach(tops, true);
        for (auto& ref : order)
            if (GameObject* o = ref.Get()) DeleteTree(o, false);
    }
}

// Finds active objects only. With a slash, the first part must name a root and the rest is
// searched below it; without one, the name may be at any depth.
GameObject* World::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name_ != first || !root->activeInHierarchy_ || root->destroyQueued_) continue;
            GameObject* found = root->Find(path.substr(slash + 1));
            // An inactive match does not end the search, since another root of the same name may
            // hold an active one.
            if (found && found->activeInHierarchy_) return found;
        }
        return nullptr;
    }
    // Filled in reverse so the first root is popped first: roots A, B go on as B, A, and all of
    // A's tree is visited before B.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_ || o->destroyQueued_) continue;
        if (o->name_ == path) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

// Unlike Find, this also returns inactive objects, and a path without a slash matches roots only.
GameObject* World::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name_ != first || root->destroyQueued_) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    // Walks the whole active tree even though one object is wanted; the result is the first in
    // tree order.
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_ || o->destroyQueued_) continue;
        if (*o->tag_ == tag) out.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

// --- lifecycle -------------------------------------------------------------------

void World::ComponentBecameActive(Component& c) {
    // During a batch nothing is activated here; EndBatch calls this again for the new components
    // once their trees are complete.
    if (c.destroyQueued_ || c.owner_->destroyQueued_ || batchDepth_ > 0) return;
    if (!c.created_) {
        // Set before the call, so an activation triggered from inside OnCreate does not run it
        // twice.
        c.created_ = true;
        c.OnCreate();
        // OnCreate may have switched its own object off or destroyed the component; then it must
        // not be enabled.
        if (!c.owner_->activeInHierarchy_ || c.destroyQueued_) return;
    }
    if (c.enabled_ && !c.running_) {
        c.running_ = true;
        if (c.traits_.update && c.updateSlot_ < 0) {
            c.updateSlot_ = int(updates_.size());
            updates_.push_back(&c);
        }
        if (c.traits_.lateUpdate && c.lateSlot_ < 0) {
            c.lateSlot_ = int(lateUpdates_.size());
            lateUpdates_.push_back(&c);
        }
        // OnStart runs once in a component's life, so enabling it again after it has started
        // queues nothing.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
        // Comes last, so a component that disables itself in OnEnable already has its slots and
        // they are cleared properly.
        c.OnEnable();
    }
}

void World::ComponentBecameInactive(Component& c) {
    if (c.updateSlot_ >= 0) {
        // The slot is emptied, not erased, because Step may be walking this list by index; Compact
        // closes the holes after the loop.
        updates_[size_t(c.updateSlot_)] = nullptr;
        c.updateSlot_ = -1;
        ++updateHoles_;
    }
    if (c.lateSlot_ >= 0) {
        lateUpdates_[size_t(c.lateSlot_)] = nullptr;
        c.lateSlot_ = -1;
        ++lateHoles_;
    }
    // Disabling only the component leaves its routines running; they stop when its object goes
    // inactive or it is being destroyed.
    if (!c.owner_->activeInHierarchy_ || c.destroyQueued_) routines_.StopAllOf(c);
    if (c.running_) {
        // Cleared before the call, so a nested deactivation does not send OnDisable twice.
        c.running_ = false;
        c.OnDisable();
    }
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch(const std::vector<GameObject*>& created) {
    // Batches nest, and only the outermost one activates, using the list passed to it.
    if (--batchDepth_ > 0) return;
    // Tree order: each object's components get OnCreate and OnEnable, then its children.
    std::vector<Ref<GameObject>> order;
    for (GameObject* root : created) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            order.push_back(o);
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
        }
    }
    for (auto& ref : order) {
        GameObject* o = ref.Get();
        if (!o || !o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) ComponentBecameActive(*o->components_[i]);
    }
}

void World::PrepareAhead(const std::vector<std::string>& sprites) {
    if (sprites.empty()) return;
    for (WorldSystem* s : systems_) s->PrepareAhead(*this, sprites);
}

void World::PrepareAhead(const GameObject& folded) { PrepareAhead(folded.FoldedSprites()); }

void World::ObjectUnfolded(GameObject& object) {
    // A system may delete the object in its callback; the remaining systems must then not be given
    // a dangling reference.
    Ref<GameObject> alive(&object);
    for (WorldSystem* s : systems_) {
        if (!alive) return;
        s->OnObjectUnfolded(*this, object);
    }
}

void World::RunStarts() {
    // Components enabled by an OnStart are started in the same frame, in a further round. The
    // limit of 64 rounds stops an endless chain from hanging the frame; what is left waits for the
    // next one.
    for (int guard = 0; !pendingStart_.empty() && guard < 64; ++guard) {
        auto due = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : due) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when the component is skipped below, so one disabled before its start
            // is queued again when it is next enabled.
            c->startQueued_ = false;
            // An object destroyed before its first frame never starts.
            if (c->started_ || !c->running_ || c->destroyQueued_ || c->owner_->destroyQueued_) continue;
            c->started_ = true;
            c->OnStart();
        }
    }
}

// Closes the holes in place, keeps the order and renumbers the slots: A, null, B becomes A, B, and
// B's slot goes from 2 to 1. The write position never passes the read position.
void World::Compact(std::vector<Component*>& list, int Component::*slot) {
    size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*slot = int(out);
        list[out++] = c;
    }
    list.resize(out);
}

// --- scenes --------------------------------------------------------------------------

void World::LoadScene(int buildIndex) { LoadScene(std::to_string(buildIndex)); }

void World::LoadScene(const std::string& name) {
    // Only the last request of a frame counts: a second call replaces the name before Step reads
    // it.
    pendingScene_ = name;
    hasPendingScene_ = true;
}

void World::UnloadScene() {
    std::vector<GameObject*> going;
    // Roots already queued for destruction are left to the FlushDestroyed call below.
    for (GameObject* root : roots_)
        if (root->sceneHandle_ != kPersistentScene && !root->destroyQueued_) going.push_back(root);
    std::vector<Ref<GameObject>> refs(going.begin(), going.end());
    Detach(going);
    for (auto& ref : refs)
        if (GameObject* root = ref.Get()) DeleteTree(root, false);
    FlushDestroyed();
    for (WorldSystem* s : systems_) s->OnSceneUnloaded(*this);
}

bool World::LoadSceneNow(const std::string& scene) {
    if (!sceneLoader_) {
        Log::Error("scene", "[" + scene + "] no scene loader installed");
        return false;
    }
    // The new scene is prepared before the old one is touched, so a failure here leaves the
    // current scene running.
    SceneBuild build = sceneLoader_(scene);
    if (!build) return false;
    UnloadScene();
    // Raised before the build, because CreateObject stamps the current handle on new roots.
    ++sceneHandle_;
    build(*this);
    ++sceneLoads_;
    for (WorldSystem* s : systems_) s->OnSceneLoaded(*this);
    return true;
}

void World::SetActiveScene(int buildIndex, std::string name) {
    sceneIndex_ = buildIndex;
    sceneName_ = std::move(name);
}

// --- frame loop ------------------------------------------------------------------

void World::Step(double realDelta) {
    frameStarted_ = std::chrono::steady_clock::now();
    Time::Advance(realDelta);
    MainThread::RunPending();
    // Runs ahead of the update loop, so a component gets OnStart before its first OnUpdate.
    RunStarts();
    for (WorldSystem* s : systems_) s->BeforeUpdate(*this);

    // The count is fixed up front, so components added during the loop wait for the next frame.
    // Indexing also stays valid if an addition makes the vector reallocate.
    for (size_t i = 0, n = updates_.size(); i < n; ++i)
        if (Component* c = updates_[i]; c && c->started_) c->OnUpdate();
    if (updateHoles_) { Compact(updates_, &Component::updateSlot_); updateHoles_ = 0; }

    routines_.Advance(Time::FrameCount(), Time::Delta(), Time::UnscaledDelta());
    for (WorldSystem* s : systems_) s->AfterUpdate(*this);

    // A component enabled during OnUpdate may already be in this list, but started_ is still
    // false, so its first OnLateUpdate comes next frame.
    for (size_t i = 0, n = lateUpdates_.size(); i < n; ++i)
        if (Component* c = lateUpdates_[i]; c && c->started_) c->OnLateUpdate();
    if (lateHoles_) { Compact(lateUpdates_, &Component::lateSlot_); lateHoles_ = 0; }

    for (WorldSystem* s : systems_) s->AfterLateUpdate(*this);
    for (WorldSystem* s : systems_) s->Render(*this);
    routines_.AdvanceEndOfFrame(Time::FrameCount());

    if (!timedDestroy_.empty()) {
        // The small tolerance below absorbs rounding: sixty steps of 1/60 s may add up to slightly
        // less than 1, and the object would otherwise last a frame longer.
        double now = Time::Now();
        for (auto& t : timedDestroy_)
            if (t.at <= now + 1e-9) Destroy(t.object.Get());
        // Uses the same test as the loop above, and also drops entries whose object has already
        // gone.
        std::erase_if(timedDestroy_, [now](auto& t) { return t.at <= now + 1e-9 || !t.object; });
    }
    FlushDestroyed();
    if (hasPendingScene_) {
        // Cleared before loading, so a LoadScene made while the new scene is being built is kept
        // for the next frame.
        hasPendingScene_ = false;
        LoadSceneNow(pendingScene_);
    }
}

void World::AddSystem(WorldSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(WorldSystem* system) { std::erase(systems_, system); }

void World::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    std::vector<Component*> all;
    for (GameObject* root : roots_) root->GetComponentsInChildren(all);
    // A pause callback may destroy other components, so each is looked up again before its call.
    std::vector<Ref<Component>> refs(all.begin(), all.end());
    for (auto& ref : refs)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

int World::LayerFromName(std::string_view name) {
    for (size_t i = 0; i < layerNames_.size(); ++i)
        if (layerNames_[i] == name) return int(i);
    // An unknown name claims the first empty slot from 8 on: the first such name gets 8, the next
    // 9, up to 31. With none left, the error is logged and layer 0 is returned.
    for (size_t i = 8; i < layerNames_.size(); ++i)
        if (layerNames_[i].empty()) {
            layerNames_[i] = std::string(name);
            return int(i);
        }
    Log::Error("world", "[layers] no free layer for '" + std::string(name) + "'");
    return 0;
}

std::string World::LayerName(int layer) const {
    // A number out of range gives an empty string, the same as an unused layer.
    return layer >= 0 && layer < int(layerNames_.size()) ? layerNames_[size_t(layer)] : std::string();
}

} // namespace rb
