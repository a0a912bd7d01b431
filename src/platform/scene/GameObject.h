#pragma once
// A node of the scene tree: name, tag, layer, active flag, transform
// (position / rotation / scale relative to the parent), components, children.
// UI objects also carry a RectTransform. Objects belong to the world; the
// world deletes them at the end of the frame in which they were destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace rb {

class World;

// Hears at once when the place in the world of the object it watches changes:
// the object or a parent moved, turned, scaled or changed parent.
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

// Layout of a UI object inside its parent's rectangle, in canvas units.
struct RectTransform {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};
    bool safeArea = false;  // fit the parent's rect to the device safe area
    // Under a canvas that mirrors for right-to-left reading: this object and
    // its subtree keep their left-to-right layout (a picture whose meaning
    // is spatial).
    bool keepDirection = false;

    bool operator==(const RectTransform&) const = default;
};

// What an object holds back until it is first shown: a scene's on-demand
// children (see SceneFile.h, "childrenOnDemand") keep their components and
// their subtree in the scene's template until then.
class FoldedContent {
public:
    virtual ~FoldedContent() = default;
    // Makes the held-back components and children on `root` (inactive or
    // not; they get their calls as any object made in a batch).
    virtual void Unfold(GameObject& root) = 0;
    // The sprites the content names, so that they can be made before it is shown.
    virtual std::vector<std::string> Sprites() const { return {}; }
};

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // --- identity ---
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return *tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    std::string Path() const;  // "Root/Child/Leaf"

    // --- active state ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyQueued_; }

    // --- hierarchy ---
    GameObject* Parent() const { return parent_; }
    // Keeps the world position unless told otherwise.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    const std::vector<GameObject*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A descendant by "A/B/C" (names relative to this object), or null.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // --- transform ---
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p, Moved(); }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) { localRotation_ = q, Moved(); }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s, Moved(); }
    glm::vec3 LocalEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    // --- change tracking ---
    // Counts the writes of the local transform and the changes of parent;
    // caches of what the transform gives (layouts) keep the revision they
    // were made at.
    uint32_t TransformRevision() const { return transformRevision_; }
    // A watcher hears of every change of this object's place in the world
    // until it stops; objects that nobody watches, here or below, pay one test.
    void WatchTransform(TransformWatcher& watcher);
    void UnwatchTransform(TransformWatcher& watcher);

    // --- UI layout (null for world objects) ---
    // The writable rect counts as a change of the UI (see UiRevision): keep
    // it only as long as the write that asked for it; read through a const
    // object.
    RectTransform* Rect() {
        if (rect_) NoteUiChange();
        return rect_.get();
    }
    const RectTransform* Rect() const { return rect_.get(); }
    bool HasRect() const { return rect_ != nullptr; }
    RectTransform& AddRect();

    // --- what a UI layout reads ---
    // A count that moves with every change a canvas layout may see: a move of
    // a shown UI object (one with a rect, or one a layout has placed), a rect
    // handed out for writing, an object made, destroyed, shown, hidden,
    // reparented or reordered anywhere, a UI part joining or leaving. A
    // layout that finds it where it left it has nothing to place again.
    static uint64_t UiRevision() { return uiRevision_; }
    static void NoteUiChange() { ++uiRevision_; }
    // Set by a layout on what it places: moves of it count from then on.
    void MarkLaidOut() { laidOut_ = true; }

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), Component::TraitsOf<T>());
        return raw;
    }
    // For factories that only know the base type (the scene loader).
    Component* AddComponent(std::unique_ptr<Component> component, Component::Traits traits);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        for (GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- content made on demand ---
    // The object's components and children are made when it is first
    // activated (or Unfold is called), not when it is created.
    void SetFoldedContent(std::unique_ptr<FoldedContent> content) { folded_ = std::move(content); }
    bool Folded() const { return folded_ != nullptr; }
    // Makes the held-back content now (nothing when there is none); the
    // world's systems hear of it (WorldSystem::OnObjectUnfolded).
    void Unfold();
    // The sprites the held-back content names (none when there is none).
    std::vector<std::string> FoldedSprites() const;

    World* GetWorld() const { return world_; }
    int SceneHandle() const { return sceneHandle_; }

private:
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, Component::Traits traits);
    void RefreshActive(bool parentActive);
    void Moved() {
        ++transformRevision_;
        // A hidden object's move is read when it is shown (which is a change itself).
        if ((rect_ || laidOut_) && activeInHierarchy_) NoteUiChange();
        if (watchedBelow_) TellWatchers();
    }
    void TellWatchers();
    void AddWatchedBelow(int delta);  // on this object and its parents

    std::string name_;
    const std::string* tag_;  // one shared copy of each tag
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool laidOut_ = false;
    World* world_ = nullptr;
    int sceneHandle_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;  // owned
    std::vector<std::unique_ptr<Component>> components_;
    // Next to the transform they follow: a transform write touches one line.
    uint32_t transformRevision_ = 0;
    int watchedBelow_ = 0;  // watchers on this object and its descendants
    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    std::unique_ptr<RectTransform> rect_;
    TransformWatcher* watcher_ = nullptr;  // the first one (mostly the only one)
    std::unique_ptr<FoldedContent> folded_;
    std::unique_ptr<std::vector<TransformWatcher*>> moreWatchers_;
    inline static uint64_t uiRevision_ = 0;
};

} // namespace rb
