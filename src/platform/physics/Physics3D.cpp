/*
 * Keeps a list of colliders, tests them pairwise by their world boxes for trigger contacts, and
 * casts rays by a linear pass over the same list. Colliders enter through Register and leave
 * through Unregister, which also drops their contacts. AfterLateUpdate compares the pairs
 * overlapping now with the stored set, so only new pairs are delivered. Ray casts ask each
 * collider for its box afresh and leave the contacts alone.
 */
#include "platform/physics/Physics3D.h"

#include "platform/scene/Check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <set>
#include <utility>

#include "platform/physics/Collider3D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace rb {
namespace {

// Decides from flags and bodies alone whether a pair may touch; the caller adds the box test. One
// enabled body on either side is enough.
bool MakeContact(const Collider3D& a, const Collider3D& b) {
    if (!a.isTrigger && !b.isTrigger) return false;
    if (&a.Owner() == &b.Owner() || a.Owner().IsDestroyed() || b.Owner().IsDestroyed()) return false;
    Rigidbody3D* bodyA = a.AttachedRigidbody();
    Rigidbody3D* bodyB = b.AttachedRigidbody();
    if (bodyA && bodyA == bodyB) return false;
    return (bodyA && bodyA->IsActiveAndEnabled()) || (bodyB && bodyB->IsActiveAndEnabled());
}

} // namespace

struct Physics3D::State {
    using Key = std::pair<uint64_t, uint64_t>;  // creation orders, lower first
    // A listed collider's slot_ is its index here, so removal needs no search.
    std::vector<Collider3D*> colliders;
    std::set<Key> contacts;

    void Remove(Collider3D& c) {
        size_t i = size_t(c.slot_);
        // The last collider fills the gap: removing slot 1 of four moves slot 3 there, so list
        // order is not creation order.
        if (i + 1 != colliders.size()) {
            colliders[i] = colliders.back();
            colliders[i]->slot_ = int(i);
        }
        colliders.pop_back();
        c.slot_ = -1;
        c.system_ = nullptr;
        uint64_t order = c.CreationOrder();
        // With its contacts gone, a collider registered again enters anew, and enters still
        // waiting in AfterLateUpdate are skipped.
        for (auto it = contacts.begin(); it != contacts.end();)
            it = it->first == order || it->second == order ? contacts.erase(it) : std::next(it);
    }
};

Physics3D::Physics3D(World& world) : world_(world), state_(std::make_unique<State>()) {
    // A second system stays out of the world (and inert): the first one keeps every collider.
    if (!RB_CHECK(!Of(world), "physics", "Physics3D", "a world has one Physics3D; this one is not added")) return;
    world.AddSystem(this);
    for (Collider3D* c : world.FindObjectsOfType<Collider3D>())
        if (c->IsActiveAndEnabled()) Register(*c);
}

Physics3D::~Physics3D() {
    // Release clears just the collider's back-pointers; Remove would change the list during this
    // walk.
    for (Collider3D* c : state_->colliders) Release(*c);
    world_.RemoveSystem(this);
}

void Physics3D::Register(Collider3D& c) {
    // The size before the push is the new collider's index. Adopt refuses one already listed here,
    // which prevents duplicates.
    if (Adopt(c, int(state_->colliders.size()))) state_->colliders.push_back(&c);
}

void Physics3D::Unregister(Collider3D& c) {
    if (c.system_ == this) state_->Remove(c);
}

void Physics3D::Forget(Collider3D& c) { Unregister(c); }

size_t Physics3D::ColliderCount() const { return state_->colliders.size(); }
size_t Physics3D::ContactCount() const { return state_->contacts.size(); }

void Physics3D::AfterLateUpdate(World&) {
    State& s = *state_;
    std::vector<OrientedBox3D> boxes;
    boxes.reserve(s.colliders.size());
    // boxes[i] belongs to colliders[i]; the indices hold because no hook runs until both loops are
    // done.
    for (Collider3D* c : s.colliders) boxes.push_back(c->WorldBox());

    std::set<State::Key> now;
    std::vector<std::pair<Ref<Collider3D>, Ref<Collider3D>>> enters;
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        for (size_t j = i + 1; j < s.colliders.size(); ++j) {
            Collider3D* a = s.colliders[i];
            Collider3D* b = s.colliders[j];
            if (!MakeContact(*a, *b) || !boxes[i].Overlaps(boxes[j])) continue;
            // Gives a pair one key whatever its slots: orders 9 and 4 become {4, 9}.
            if (a->CreationOrder() > b->CreationOrder()) std::swap(a, b);
            State::Key key{a->CreationOrder(), b->CreationOrder()};
            now.insert(key);
            if (!s.contacts.count(key)) enters.push_back({a, b});
        }
    }
    // Makes delivery follow creation order instead of the shuffled slots.
    std::sort(enters.begin(), enters.end(), [](auto& x, auto& y) {
        return std::make_pair(x.first->CreationOrder(), x.second->CreationOrder()) <
               std::make_pair(y.first->CreationOrder(), y.second->CreationOrder());
    });
    // Must come before the hooks: Unregister called from one erases from this set, and a later
    // move would bring those contacts back.
    s.contacts = std::move(now);

    for (auto& [a, b] : enters) {
        if (!a || !b || !s.contacts.count({a->CreationOrder(), b->CreationOrder()})) continue;
        DeliverContact(a.Get(), b.Get(), &Component::OnTriggerEnter3D);
        // The first delivery may have ended the contact: the handles catch a deleted collider, the
        // set lookup one that was unregistered.
        if (!a || !b || !s.contacts.count({a->CreationOrder(), b->CreationOrder()})) continue;
        DeliverContact(b.Get(), a.Get(), &Component::OnTriggerEnter3D);
    }
}

std::vector<RaycastHit3D> Physics3D::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, int mask) {
    Physics3D* p = CurrentOrComplain();
    if (!p) return {};
    float length = glm::length(direction);
    // Written as a negation so that a NaN length is turned away along with zero.
    if (!(length > 1e-12f)) return {};
    if (std::isnan(maxDistance)) maxDistance = kInfinity;
    // A unit direction makes distances world units: (0, 0, 5) becomes (0, 0, 1).
    glm::vec3 dir = direction / length;
    std::vector<RaycastHit3D> hits;
    for (Collider3D* c : p->state_->colliders) {
        if (!InMask(*c, mask)) continue;
        RaycastHit3D hit;
        if (!c->WorldBox().Raycast(origin, dir, maxDistance, hit.distance, hit.normal)) continue;
        hit.collider = c;
        hit.point = origin + dir * hit.distance;
        hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit3D& x, const RaycastHit3D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->CreationOrder() < y.collider->CreationOrder();
    });
    return hits;
}

// The nearest hit in one pass, without a list: beams cast it every frame.
RaycastHit3D Physics3D::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int mask) {
    Physics3D* p = CurrentOrComplain();
    if (!p) return {};
    float length = glm::length(direction);
    if (!(length > 1e-12f)) return {};
    if (std::isnan(maxDistance)) maxDistance = kInfinity;
    glm::vec3 dir = direction / length;
    RaycastHit3D best;
    for (Collider3D* c : p->state_->colliders) {
        if (!InMask(*c, mask)) continue;
        float distance = 0;
        glm::vec3 normal{0, 0, 0};
        if (!c->WorldBox().Raycast(origin, dir, maxDistance, distance, normal)) continue;
        // The tie rule matches RaycastAll's sort, so the result is its first hit, independent of
        // slot order.
        bool nearer = !best.collider || distance < best.distance ||
                      (distance == best.distance && c->CreationOrder() < best.collider->CreationOrder());
        if (!nearer) continue;
        best.collider = c;
        best.distance = distance;
        best.normal = normal;
        best.point = origin + dir * distance;
    }
    return best;
}

} // namespace rb
