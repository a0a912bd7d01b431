#include "platform/scene/GameObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/World.h"

namespace rb {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (world_) {
        // Components are walked by index: a hook may add a component here.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (now) world_->ComponentBecameActive(c);
            else world_->ComponentBecameInactive(c);
            if (activeInHierarchy_ != now) return;  // a hook flipped us back
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    parent_ = parent;
    (parent ? parent->children_ : world_->roots_).push_back(this);
    if (parent) sceneHandle_ = parent->sceneHandle_;
    if (keepWorldPosition) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1);
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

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
void GameObject::SetLocalEulerAngles(const glm::vec3& d) { localRotation_ = glm::quat(glm::radians(d)); }

glm::mat4 GameObject::LocalToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::toMat4(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::mat4 GameObject::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 GameObject::Position() const {
    return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1)) : localPosition_;
}

void GameObject::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(world, 1)) : world;
}

glm::quat GameObject::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void GameObject::SetRotation(const glm::quat& world) {
    localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
}

glm::vec3 GameObject::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void GameObject::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }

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
    if (!rect_) rect_ = std::make_unique<RectTransform>();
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
    if (world_ && activeInHierarchy_ && !world_->InBatch()) world_->ComponentBecameActive(c);
}

} // namespace rb
