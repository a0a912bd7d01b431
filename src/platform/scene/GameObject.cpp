/*
 * Links objects into a tree and carries changes through it. Activity flows down: an object's
 * effective flag is its own flag combined with its parent's, and the world is called for the
 * components when it flips. World transforms are not cached but computed by climbing parent_,
 * while a local write goes through Moved(), which raises the revision and tells watchers here and
 * below. An object without a parent is listed in the world's roots_, so reparenting or reordering
 * one needs world_ to be set.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/World.h"

namespace rb {

namespace {

// Tags are few and shared by many objects: each is kept once, for the process.
const std::string* InternTag(std::string tag) {
    static std::unordered_set<std::string> tags;
    // A set's elements keep their address when it rehashes and nothing is erased here, so the
    // pointer stays good; a tag seen before yields the pointer handed out the first time.
    return &*tags.insert(std::move(tag)).first;
}

const std::string* Untagged() {
    static const std::string* untagged = InternTag("Untagged");
    return untagged;
}

} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), tag_(Untagged()) {}

void GameObject::SetTag(std::string tag) { tag_ = InternTag(std::move(tag)); }

GameObject::~GameObject() {
    // The world has given every component its last calls; watchers that still
    // leave from a destructor find nothing to do.
    watcher_ = nullptr;
    moreWatchers_.reset();
    watchedBelow_ = 0;
    // Cut before the components go, so that nothing their destructors call on this object climbs
    // to the parent.
    parent_ = nullptr;
    // Cleared by hand because rect_ and folded_ are declared later and would otherwise be
    // destroyed before the components.
    components_.clear();
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Held-back content is made first, while the object is still hidden, so
    // that it is enabled with the object as if it had always been there.
    std::unique_ptr<FoldedContent> folded = active ? std::move(folded_) : nullptr;
    // folded_ is already empty here, so a nested SetActive or Unfold cannot make the same content
    // twice.
    if (folded) folded->Unfold(*this);
    activeSelf_ = active;
    NoteUiChange();
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (folded && world_ && !destroyQueued_) world_->ObjectUnfolded(*this);
}

std::vector<std::string> GameObject::FoldedSprites() const {
    return folded_ ? folded_->Sprites() : std::vector<std::string>();
}

void GameObject::Unfold() {
    std::unique_ptr<FoldedContent> folded = std::move(folded_);
    if (!folded) return;
    folded->Unfold(*this);
    if (world_ && !destroyQueued_) world_->ObjectUnfolded(*this);
}

// Stops where the effective flag does not change, since nothing below can change either: hiding a
// parent skips a child that was already hidden, with its whole subtree.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Written before the hooks run, so that they read the new state and a nested flip can be
    // noticed below.
    activeInHierarchy_ = now;
    if (world_) {
        // Components are walked by index: a hook may add a component here.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (now) world_->ComponentBecameActive(c);
            else world_->ComponentBecameInactive(c);
            // The nested call has already taken the components and children to the other state;
            // going on would undo part of it.
            if (activeInHierarchy_ != now) return;  // a hook flipped us back
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    // Moving under itself or a descendant would close a loop, and the walks along parent_ would
    // not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before relinking, because these values are computed through the old parent.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    // The subtree's watchers move as one number: with 3 of them, the old ancestors lose 3 and the
    // new ones gain 3. The subtraction has to come before parent_ changes.
    const int watched = watchedBelow_;
    if (watched && parent_) parent_->AddWatchedBelow(-watched);
    parent_ = parent;
    if (watched && parent_) parent_->AddWatchedBelow(watched);
    (parent ? parent->children_ : world_->roots_).push_back(this);
    if (parent) sceneHandle_ = parent->sceneHandle_;
    if (keepWorldPosition) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1);
        // World scale 6 under a parent of scale 2 becomes local 3; a parent axis of 0 gives 0
        // instead of a division by zero.
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0});
    }
    NoteUiChange();
    Moved();  // a new parent places it anew even where the local values stay
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

// The index counts the list without this object: in A, B, C, moving A to 2 gives B, C, A. Values
// out of range are clamped, which SetAsLastSibling relies on.
void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    NoteUiChange();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Goes down one name at a time and takes the first live match without turning back: with two
// children "A", "A/B" is looked for only in the first. An empty path gives null, and "A/" finds A.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : node->children_)
            if (child->name_ == part && !child->destroyQueued_) { next = child; break; }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

// --- transform -------------------------------------------------------------

glm::vec3 GameObject::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
// The rotation is stored as a quaternion, so LocalEulerAngles may give back different angles for
// the same rotation.
void GameObject::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(glm::quat(glm::radians(d))); }

void GameObject::WatchTransform(TransformWatcher& watcher) {
    if (watcher_ == &watcher) return;
    if (!watcher_) {
        watcher_ = &watcher;
    } else {
        if (!moreWatchers_) moreWatchers_ = std::make_unique<std::vector<TransformWatcher*>>();
        // A watcher entered twice would be counted twice, while one UnwatchTransform takes away
        // only one.
        if (std::find(moreWatchers_->begin(), moreWatchers_->end(), &watcher) != moreWatchers_->end()) return;
        moreWatchers_->push_back(&watcher);
    }
    AddWatchedBelow(1);
}

void GameObject::UnwatchTransform(TransformWatcher& watcher) {
    if (watcher_ == &watcher) {
        watcher_ = nullptr;
        if (moreWatchers_ && !moreWatchers_->empty()) {
            // The first slot stays filled while the vector holds any; otherwise WatchTransform
            // would take the empty slot without searching the vector and could enter a watcher
            // twice.
            watcher_ = moreWatchers_->back();
            moreWatchers_->pop_back();
        }
    } else {
        if (!moreWatchers_) return;
        auto it = std::find(moreWatchers_->begin(), moreWatchers_->end(), &watcher);
        if (it == moreWatchers_->end()) return;
        moreWatchers_->erase(it);
    }
    AddWatchedBelow(-1);
}

void GameObject::AddWatchedBelow(int delta) {
    for (GameObject* o = this; o; o = o->parent_) o->watchedBelow_ += delta;
}

// The whole subtree moved with this object; only branches with watchers are
// walked. A watcher may not change the hierarchy (it marks, it does not act).
void GameObject::TellWatchers() {
    if (watcher_) watcher_->TransformChanged();
    // TransformChanged must not add or remove watchers on this object, as that could invalidate
    // this loop.
    if (moreWatchers_)
        for (TransformWatcher* w : *moreWatchers_) w->TransformChanged();
    for (GameObject* child : children_)
        if (child->watchedBelow_) child->TellWatchers();
}

glm::mat4 GameObject::LocalToWorld() const {
    // Applied right to left, scale first: with scale 2, no rotation and position (5, 0, 0), the
    // local point (1, 0, 0) lands at (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::toMat4(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

// Needs a nonzero scale on every axis up to the root; a flattened matrix has no inverse.
glm::mat4 GameObject::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 GameObject::Position() const {
    return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1)) : localPosition_;
}

void GameObject::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(world, 1)) : world);
}

glm::quat GameObject::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void GameObject::SetRotation(const glm::quat& world) {
    // Takes the parent's turn off first: world 120 degrees under a parent at 90 about the same
    // axis leaves local 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

glm::vec3 GameObject::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void GameObject::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }

// Multiplies axis by axis and ignores rotation, so it is only approximate for a turned child under
// an unevenly scaled parent.
glm::vec3 GameObject::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

glm::vec3 GameObject::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}
glm::vec3 GameObject::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}
glm::vec3 GameObject::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 GameObject::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 GameObject::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

RectTransform& GameObject::AddRect() {
    // A rect that exists keeps its values; the change is noted either way, since the caller may
    // write through the reference.
    if (!rect_) rect_ = std::make_unique<RectTransform>();
    NoteUiChange();
    return *rect_;
}

// --- components --------------------------------------------------------------

Component* GameObject::AddComponent(std::unique_ptr<Component> component, Component::Traits traits) {
    Component* raw = component.get();
    Attach(std::move(component), traits);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, Component::Traits traits) {
    Component& c = *component;
    c.owner_ = this;
    c.traits_ = traits;
    components_.push_back(std::move(component));
    // The owner is set and the component listed by now, so its hook can find both. On a hidden
    // object the call comes later, from RefreshActive.
    if (world_ && activeInHierarchy_ && !world_->InBatch()) world_->ComponentBecameActive(c);
}

} // namespace rb
