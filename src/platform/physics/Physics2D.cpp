#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeIndex2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace rb {
namespace {

// Two colliders make a contact: one is a trigger, one belongs to a moving body,
// and they are not parts of the same object or body.
bool MakeContact(const Collider2D& a, const Collider2D& b) {
    if (!a.isTrigger && !b.isTrigger) return false;
    if (&a.Owner() == &b.Owner()) return false;
    if (a.Owner().IsDestroyed() || b.Owner().IsDestroyed()) return false;
    Rigidbody2D* bodyA = a.AttachedRigidbody();
    Rigidbody2D* bodyB = b.AttachedRigidbody();
    if (bodyA && bodyA == bodyB) return false;
    return (bodyA && bodyA->MakesContacts()) || (bodyB && bodyB->MakesContacts());
}

} // namespace

struct Physics2D::State {
    // One level of a collider's transform chain as last seen.
    struct Link {
        const GameObject* object;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    struct Entry {
        Collider2D* collider = nullptr;
        int shape = -1;             // in the tree; -1 until the first sync
        WorldShape2D placed;        // the shape the tree holds
        std::vector<Link> chain;    // the object and its parents, when placed
        Affine2D toWorld;
        float z = 0;
    };
    // A contact is keyed by the creation orders of its colliders, lower first.
    using Key = std::pair<uint64_t, uint64_t>;
    struct Contact {
        Ref<Collider2D> a, b;              // a has the lower creation order
        bool enteredA = false, enteredB = false;  // which sides heard the enter
    };

    std::unique_ptr<ShapeIndex2D> index = CreateShapeIndex2D();
    ShapeIndex2D& tree = *index;
    std::vector<Entry> entries;
    std::vector<int> entryOfShape;  // shape id -> entry index
    std::map<Key, Contact> contacts;
    WorldShape2D scratch;
    std::vector<int> ids;
    Bounds2D extent;
    bool hasExtent = false;
    bool extentDirty = true;

    static Key KeyOf(const Collider2D& a, const Collider2D& b) {
        return std::minmax(a.CreationOrder(), b.CreationOrder());
    }

    // Whether the object or a parent moved, turned, scaled or changed parent
    // since the chain was recorded; cheaper than rebuilding the matrix.
    static bool ChainChanged(const Entry& e) {
        size_t i = 0;
        for (const GameObject* o = &e.collider->Owner(); o; o = o->Parent(), ++i) {
            if (i >= e.chain.size()) return true;
            const Link& l = e.chain[i];
            if (l.object != o || l.position != o->LocalPosition() || l.rotation != o->LocalRotation() ||
                l.scale != o->LocalScale())
                return true;
        }
        return i != e.chain.size();
    }

    static void RecordChain(Entry& e) {
        e.chain.clear();
        for (const GameObject* o = &e.collider->Owner(); o; o = o->Parent())
            e.chain.push_back({o, o->LocalPosition(), o->LocalRotation(), o->LocalScale()});
        glm::mat4 m = e.collider->Owner().LocalToWorld();
        e.toWorld = Affine2D::FromMatrix(m);
        e.z = m[3][2];
    }

    // Brings the tree up to date with every listed collider's transform and
    // fields; only shapes that changed are rebuilt, only those that left their
    // fat box move in the tree.
    void Sync() {
        for (size_t i = 0; i < entries.size(); ++i) {
            Entry& e = entries[i];
            if (e.shape < 0 || ChainChanged(e)) RecordChain(e);
            e.collider->BuildWorldShape(e.toWorld, scratch);
            if (e.shape < 0) {
                e.shape = tree.Create(scratch);
                if (size_t(e.shape) >= entryOfShape.size()) entryOfShape.resize(size_t(e.shape) + 1, -1);
                entryOfShape[size_t(e.shape)] = int(i);
                e.placed = scratch;
                extentDirty = true;
            } else if (!(scratch == e.placed)) {
                tree.Update(e.shape, scratch);
                std::swap(e.placed, scratch);
                extentDirty = true;
            }
        }
    }

    // The box around every shape (rays need not go further).
    bool Extent(Bounds2D& out) {
        if (extentDirty) {
            hasExtent = false;
            for (const Entry& e : entries) {
                Bounds2D b;
                if (e.shape < 0 || !tree.BoundsOf(e.shape, b)) continue;
                extent = hasExtent ? Bounds2D{glm::min(extent.min, b.min), glm::max(extent.max, b.max)} : b;
                hasExtent = true;
            }
            extentDirty = false;
        }
        out = extent;
        return hasExtent;
    }

    // Removes a collider's entry (swap with the last).
    void RemoveEntry(Collider2D& c) {
        size_t i = size_t(c.slot_);
        if (entries[i].shape >= 0) {
            tree.Destroy(entries[i].shape);
            entryOfShape[size_t(entries[i].shape)] = -1;
        }
        if (i + 1 != entries.size()) {
            entries[i] = std::move(entries.back());
            entries[i].collider->slot_ = int(i);
            if (entries[i].shape >= 0) entryOfShape[size_t(entries[i].shape)] = int(i);
        }
        entries.pop_back();
        extentDirty = true;
        c.slot_ = -1;
        c.system_ = nullptr;
    }

    std::vector<Contact> TakeContactsOf(const Collider2D& c) {
        std::vector<Contact> out;
        for (auto it = contacts.begin(); it != contacts.end();) {
            if (it->first.first == c.CreationOrder() || it->first.second == c.CreationOrder()) {
                out.push_back(it->second);
                it = contacts.erase(it);
            } else {
                ++it;
            }
        }
        return out;
    }

    // Entries (by shape id) that pass the mask, in result order.
    std::vector<const Entry*> Hits(const std::vector<int>& shapes, int mask) const {
        std::vector<const Entry*> hits;
        for (int id : shapes) {
            const Entry& e = entries[size_t(entryOfShape[size_t(id)])];
            if (InMask(*e.collider, mask)) hits.push_back(&e);
        }
        std::sort(hits.begin(), hits.end(), [](const Entry* x, const Entry* y) {
            if (x->z != y->z) return x->z < y->z;
            return x->collider->CreationOrder() < y->collider->CreationOrder();
        });
        return hits;
    }

    std::vector<Collider2D*> Colliders(const std::vector<int>& shapes, int mask) const {
        std::vector<Collider2D*> out;
        for (const Entry* e : Hits(shapes, mask)) out.push_back(e->collider);
        return out;
    }

    std::vector<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int mask) {
        Sync();
        std::vector<RaycastHit2D> out;
        float dirLength = glm::length(direction);
        if (std::isnan(distance)) distance = kInfinity;
        if (!(dirLength > 1e-12f) || distance <= 0) {
            // No length: what lies under the origin.
            glm::vec2 normal = dirLength > 1e-12f ? -direction / dirLength : glm::vec2(0);
            tree.QueryPoint(origin, ids);
            for (const Entry* e : Hits(ids, mask)) out.push_back({e->collider, origin, normal, 0, 0});
            return out;
        }
        Bounds2D all;
        if (!Extent(all)) return out;
        glm::vec2 dir = direction / dirLength;
        // Nothing lies beyond the farthest corner of all shapes: cast no further.
        float reach = 0;
        for (glm::vec2 corner : {all.min, all.max, glm::vec2(all.min.x, all.max.y), glm::vec2(all.max.x, all.min.y)})
            reach = std::max(reach, glm::length(corner - origin));
        float length = std::min(distance, reach + 1);
        std::vector<ShapeRayHit> rayHits;
        tree.Raycast(origin, origin + dir * length, rayHits);
        struct Ordered {
            RaycastHit2D hit;
            float z;
        };
        std::vector<Ordered> ordered;
        for (auto& h : rayHits) {
            const Entry& e = entries[size_t(entryOfShape[size_t(h.shape)])];
            if (!InMask(*e.collider, mask)) continue;
            float d = h.fraction * length;
            float fraction = std::isfinite(distance) ? d / distance : 0.f;
            ordered.push_back({{e.collider, h.point, h.normal, d, fraction}, e.z});
        }
        std::sort(ordered.begin(), ordered.end(), [](const Ordered& x, const Ordered& y) {
            if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
            if (x.z != y.z) return x.z < y.z;
            return x.hit.collider->CreationOrder() < y.hit.collider->CreationOrder();
        });
        for (auto& o : ordered) out.push_back(o.hit);
        return out;
    }
};

// --- the system ------------------------------------------------------------------

Physics2D::Physics2D(World& world) : world_(world), state_(std::make_unique<State>()) {
    assert(!Of(world) && "a world has one Physics2D");
    world.AddSystem(this);
    for (Collider2D* c : world.FindObjectsOfType<Collider2D>())
        if (c->IsActiveAndEnabled()) Register(*c);
}

Physics2D::~Physics2D() {
    for (auto& e : state_->entries) Release(*e.collider);
    world_.RemoveSystem(this);
}

void Physics2D::Register(Collider2D& c) {
    if (Adopt(c, int(state_->entries.size()))) state_->entries.push_back({&c});
}

void Physics2D::Unregister(Collider2D& c) {
    if (c.system_ != this) return;
    state_->RemoveEntry(c);
    // Collect first: the exits below may enable, disable or destroy more.
    std::vector<State::Contact> ended = state_->TakeContactsOf(c);
    for (auto& contact : ended) {
        Collider2D* a = contact.a.Get();
        Collider2D* b = contact.b.Get();
        if (!a || !b) continue;
        if (contact.enteredA) DeliverContact(a, b, &Component::OnTriggerExit2D);
        if (contact.enteredB && contact.a && contact.b)
            DeliverContact(contact.b.Get(), contact.a.Get(), &Component::OnTriggerExit2D);
    }
}

void Physics2D::Forget(Collider2D& c) {
    if (c.system_ != this) return;
    state_->RemoveEntry(c);
    state_->TakeContactsOf(c);
}

size_t Physics2D::ColliderCount() const { return state_->entries.size(); }
size_t Physics2D::ContactCount() const { return state_->contacts.size(); }

void Physics2D::AfterLateUpdate(World&) {
    State& s = *state_;
    s.Sync();

    // The pairs touching now, found from the trigger side.
    std::map<State::Key, State::Contact> now;
    for (size_t i = 0; i < s.entries.size(); ++i) {
        const State::Entry& e = s.entries[i];
        if (!e.collider->isTrigger || e.shape < 0) continue;
        s.tree.QueryOverlapping(e.shape, s.ids);
        for (int id : s.ids) {
            Collider2D* other = s.entries[size_t(s.entryOfShape[size_t(id)])].collider;
            if (!MakeContact(*e.collider, *other)) continue;
            State::Key key = State::KeyOf(*e.collider, *other);
            if (now.count(key)) continue;
            bool first = e.collider->CreationOrder() < other->CreationOrder();
            now[key] = {first ? e.collider : other, first ? other : e.collider};
        }
    }

    // Compare with the contacts of the last step.
    std::vector<State::Contact> exits;
    std::vector<State::Key> enters;
    for (auto& [key, contact] : s.contacts) {
        auto it = now.find(key);
        if (it == now.end()) exits.push_back(contact);
        else it->second = contact;  // keeps what each side has heard
    }
    for (auto& [key, contact] : now)
        if (!s.contacts.count(key)) enters.push_back(key);
    s.contacts = std::move(now);

    for (auto& contact : exits) {
        if (!contact.a || !contact.b) continue;
        if (contact.enteredA) DeliverContact(contact.a.Get(), contact.b.Get(), &Component::OnTriggerExit2D);
        if (contact.enteredB && contact.a && contact.b)
            DeliverContact(contact.b.Get(), contact.a.Get(), &Component::OnTriggerExit2D);
    }
    // Each enter is looked up again: an earlier hook may have ended the contact.
    for (const State::Key& key : enters) {
        auto it = s.contacts.find(key);
        if (it == s.contacts.end() || !it->second.a || !it->second.b) continue;
        it->second.enteredA = true;
        DeliverContact(it->second.a.Get(), it->second.b.Get(), &Component::OnTriggerEnter2D);
        it = s.contacts.find(key);
        if (it == s.contacts.end() || !it->second.a || !it->second.b) continue;
        it->second.enteredB = true;
        DeliverContact(it->second.b.Get(), it->second.a.Get(), &Component::OnTriggerEnter2D);
    }
}

// --- queries -----------------------------------------------------------------------

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, int mask) {
    Physics2D* p = CurrentOrComplain();
    if (!p) return {};
    p->state_->Sync();
    p->state_->tree.QueryPoint(point, p->state_->ids);
    return p->state_->Colliders(p->state_->ids, mask);
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, int mask) {
    auto all = OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(glm::vec2 centre, glm::vec2 size, float angleDegrees, int mask) {
    Physics2D* p = CurrentOrComplain();
    if (!p) return {};
    p->state_->Sync();
    float a = glm::radians(angleDegrees);
    Affine2D xf;
    xf.linear = glm::mat2(std::cos(a), std::sin(a), -std::sin(a), std::cos(a));
    xf.translation = centre;
    glm::vec2 h = glm::abs(size) * 0.5f;
    WorldShape2D box;
    box.points = {xf.Apply({-h.x, -h.y}), xf.Apply({h.x, -h.y}), xf.Apply({h.x, h.y}), xf.Apply({-h.x, h.y})};
    p->state_->tree.QueryShape(box, p->state_->ids);
    return p->state_->Colliders(p->state_->ids, mask);
}

Collider2D* Physics2D::OverlapBox(glm::vec2 centre, glm::vec2 size, float angleDegrees, int mask) {
    auto all = OverlapBoxAll(centre, size, angleDegrees, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 centre, float radius, int mask) {
    Physics2D* p = CurrentOrComplain();
    if (!p) return {};
    p->state_->Sync();
    WorldShape2D circle;
    circle.kind = WorldShape2D::Kind::Circle;
    circle.centre = centre;
    circle.radius = std::abs(radius);
    p->state_->tree.QueryShape(circle, p->state_->ids);
    return p->state_->Colliders(p->state_->ids, mask);
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 centre, float radius, int mask) {
    auto all = OverlapCircleAll(centre, radius, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, int mask) {
    Physics2D* p = CurrentOrComplain();
    if (!p) return {};
    return p->state_->Raycast(origin, direction, distance, mask);
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int mask) {
    auto all = RaycastAll(origin, direction, distance, mask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

} // namespace rb
