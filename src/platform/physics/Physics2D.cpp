/*
 * Keeps the enabled 2D colliders in a spatial tree, answers point, box, circle and ray queries
 * from it and sends trigger enter and exit calls. Registering or changing a collider only puts it
 * on a changed list; Sync, run at the start of each query and trigger step, places the listed
 * shapes in the tree. Query results come back as shape ids, which entryOfShape turns into entries
 * that are then filtered by mask and sorted. The trigger step compares the pairs touching now with
 * the stored contacts. Registration, reshaping and removal raise revision_, by which Collisions2D
 * notices that the scene changed.
 */
#include "platform/physics/Physics2D.h"

#include "platform/scene/Check.h"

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
    if (!a.IsTrigger() && !b.IsTrigger()) return false;
    if (&a.Owner() == &b.Owner()) return false;
    if (a.Owner().IsDestroyed() || b.Owner().IsDestroyed()) return false;
    Rigidbody2D* bodyA = a.AttachedRigidbody();
    Rigidbody2D* bodyB = b.AttachedRigidbody();
    // The null test matters: two colliders without a body must not count as parts of the same one.
    if (bodyA && bodyA == bodyB) return false;
    return (bodyA && bodyA->MakesContacts()) || (bodyB && bodyB->MakesContacts());
}

// Takes list[i] out by moving the last element into its place; `moved` tells
// that element its new index.
template <class T, class Moved>
void SwapRemove(std::vector<T>& list, size_t i, Moved moved) {
    // The last element needs no move, and `moved` is not called for it. Removing index 1 of 4 puts
    // element 3 at index 1 and reports 1.
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        moved(list[i], i);
    }
    list.pop_back();
}

} // namespace

// The lists behind the system, tied together by indices. A collider's slot_ is its index in both
// `entries` and `listed`, Entry::trigger is its index in `triggers`, and entryOfShape leads from a
// tree id back to the entry. Removal swaps the last element into the gap, so each swap must
// correct the index held for the element that moved.
struct Physics2D::State {
    struct Entry {
        Collider2D* collider = nullptr;
        int shape = -1;             // in the tree; -1 until the first sync
        WorldShape2D placed;        // the shape the tree holds
        float z = 0;                // of its object, for the result order
        // Starts true because Register puts the new collider on the changed list itself.
        bool changed = true;        // on the changed list, to be placed again
        int trigger = -1;           // its place in the trigger list, or -1
    };
    // A contact is keyed by the creation orders of its colliders, lower first.
    using Key = std::pair<uint64_t, uint64_t>;
    struct Contact {
        Ref<Collider2D> a, b;              // a has the lower creation order
        // A side gets an exit only if its flag is set, so enters and exits stay paired even when a
        // hook ends the contact halfway.
        bool enteredA = false, enteredB = false;  // which sides heard the enter
    };

    std::unique_ptr<ShapeIndex2D> index = CreateShapeIndex2D();
    ShapeIndex2D& tree = *index;
    std::vector<Entry> entries;
    std::vector<Collider2D*> listed;  // entries[i].collider, for the contact pass
    std::vector<int> entryOfShape;  // shape id -> entry index
    std::vector<Ref<Collider2D>> changed;  // entries to place again (a ref: one may be gone since)
    std::vector<Collider2D*> triggers;     // the listed colliders that are triggers
    std::vector<Rigidbody2D*> bodies;      // enabled bodies on active objects
    std::map<Key, Contact> contacts;
    // scratch and ids are buffers reused between calls; their contents last only until the next
    // sync or query.
    WorldShape2D scratch;
    std::vector<int> ids;
    Bounds2D extent;
    bool hasExtent = false;
    bool extentDirty = true;

    static Key KeyOf(const Collider2D& a, const Collider2D& b) {
        // std::minmax returns references to the two temporaries; converting to Key copies the
        // numbers before those temporaries end with the return statement.
        return std::minmax(a.CreationOrder(), b.CreationOrder());
    }

    void MarkChanged(Collider2D& c) {
        // The collider must be registered here, since slot_ is used as an index unchecked. The
        // flag keeps a collider that moves many times between syncs on the list once.
        Entry& e = entries[size_t(c.slot_)];
        if (e.changed) return;
        e.changed = true;
        changed.emplace_back(&c);
    }

    // Brings the tree up to date with the colliders that moved or changed
    // since the last sync; only shapes that left their fat box move in the tree.
    void Sync() {
        // The size is read on each turn, so a collider added to the list during the pass is placed
        // in the same pass.
        for (size_t k = 0; k < changed.size(); ++k) {
            Collider2D* c = changed[k].Get();
            // The collider may have been destroyed or unregistered after it was listed;
            // RemoveEntry leaves its ref on this list.
            if (!c || c->slot_ < 0 || c->system_ == nullptr) continue;
            const size_t i = size_t(c->slot_);
            Entry& e = entries[i];
            if (!e.changed) continue;  // listed twice (it left and came back)
            // Cleared before the shape is built, so a change reported meanwhile lists the collider
            // again.
            e.changed = false;
            if (c->IsTrigger() != (e.trigger >= 0)) {  // a scene field written after it was listed
                if (c->IsTrigger()) AddTrigger(*c);
                else RemoveTrigger(e);
            }
            const glm::mat4 m = c->Owner().LocalToWorld();
            e.z = m[3][2];
            c->BuildWorldShape(Affine2D::FromMatrix(m), scratch);
            if (e.shape < 0) {
                e.shape = tree.Create(scratch);
                // Ids index this table directly, so it grows to fit: id 5 with a table of 3 makes
                // it 6 long, and the unused places hold -1.
                if (size_t(e.shape) >= entryOfShape.size()) entryOfShape.resize(size_t(e.shape) + 1, -1);
                entryOfShape[size_t(e.shape)] = int(i);
                e.placed = scratch;
                extentDirty = true;
            } else if (!(scratch == e.placed)) {
                tree.Update(e.shape, scratch);
                // Swapping keeps the new shape as the placed one and leaves the old point buffer
                // in scratch for reuse.
                std::swap(e.placed, scratch);
                extentDirty = true;
            }
        }
        changed.clear();
    }

    void AddTrigger(Collider2D& c) {
        Entry& e = entries[size_t(c.slot_)];
        // Both Retrigger and Sync may ask for this, so a collider already listed is left alone.
        if (e.trigger >= 0) return;
        e.trigger = int(triggers.size());
        triggers.push_back(&c);
    }

    void RemoveTrigger(Entry& e) {
        if (e.trigger < 0) return;
        // The last trigger takes the freed place, and its entry is found through its slot_. All
        // slots must therefore still be right when this runs.
        SwapRemove(triggers, size_t(e.trigger),
                   [this](Collider2D* c, size_t t) { entries[size_t(c->slot_)].trigger = int(t); });
        e.trigger = -1;
    }

    // The box around every shape (rays need not go further).
    bool Extent(Bounds2D& out) {
        // Worked out only when a ray needs it, after a shape was placed, changed or removed.
        if (extentDirty) {
            hasExtent = false;
            for (const Entry& e : entries) {
                Bounds2D b;
                if (e.shape < 0 || !tree.BoundsOf(e.shape, b)) continue;
                // The first box starts the union; starting from the default box would pull the
                // world origin into it.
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
        // Must come before the swaps below, which move entries and would leave slots wrong for the
        // trigger list's lookup.
        RemoveTrigger(entries[i]);
        c.Owner().UnwatchTransform(c);
        // A collider removed before its first sync has no shape in the tree.
        if (entries[i].shape >= 0) {
            tree.Destroy(entries[i].shape);
            entryOfShape[size_t(entries[i].shape)] = -1;
        }
        // Removed at the same index as the entry below, which keeps the two lists parallel. The
        // slot of the moved collider is corrected once, by the second swap.
        SwapRemove(listed, i, [](Collider2D*, size_t) {});
        SwapRemove(entries, i, [this](Entry& moved, size_t at) {
            moved.collider->slot_ = int(at);
            if (moved.shape >= 0) entryOfShape[size_t(moved.shape)] = int(at);
        });
        extentDirty = true;
        // Sync recognises a removed collider by this -1 and skips it.
        c.slot_ = -1;
        c.system_ = nullptr;
    }

    std::vector<Contact> TakeContactsOf(const Collider2D& c) {
        std::vector<Contact> out;
        for (auto it = contacts.begin(); it != contacts.end();) {
            // The collider can be either half of a key, depending on which was created first, so
            // the whole map is searched.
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
        // The pointers lead into `entries` and hold only until that list changes.
        std::vector<const Entry*> hits;
        for (int id : shapes) {
            const Entry& e = entries[size_t(entryOfShape[size_t(id)])];
            if (InMask(*e.collider, mask)) hits.push_back(&e);
        }
        std::sort(hits.begin(), hits.end(), [](const Entry* x, const Entry* y) {
            // Lower z comes first, then the earlier created. Orders 5 at z 0, 9 at z -1 and 2 at z
            // 0 come out as 9, 2, 5.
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
        // Written as a negated comparison so that a NaN length also takes this branch.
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
        // Makes an infinite ray finite. With shapes covering (0,0) to (3,4) and the origin at
        // (0,0), the farthest corner is 5 away and the cast is 6 long; the extra 1 keeps the end
        // of the ray past that corner.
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
            // The tree's fraction refers to the shortened cast, so it is turned into a distance
            // and then related to the distance asked for. At length 6, fraction 0.5 is distance 3;
            // with 12 asked for, 0.25 is reported, and with an infinite distance 0.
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
    // A second system stays out of the world (and inert): the first one keeps every collider.
    if (!RB_CHECK(!Of(world), "physics", "Physics2D", "a world has one Physics2D; this one is not added")) return;
    world.AddSystem(this);
    // Objects that were enabled before the system existed are taken in here.
    for (Collider2D* c : world.FindObjectsOfType<Collider2D>())
        if (c->IsActiveAndEnabled()) Register(*c);
    for (Rigidbody2D* body : world.FindObjectsOfType<Rigidbody2D>())
        if (body->IsActiveAndEnabled()) Register(*body);
}

Physics2D::~Physics2D() {
    for (auto& e : state_->entries) {
        e.collider->Owner().UnwatchTransform(*e.collider);
        Release(*e.collider);
    }
    // Bodies may outlive the system, so their pointers to it are cleared.
    for (Rigidbody2D* body : state_->bodies) body->slot_ = -1, body->system_ = nullptr;
    world_.RemoveSystem(this);
}

void Physics2D::Register(Collider2D& c) {
    // The slot handed over is the index the entry gets on the next line, so nothing may be added
    // to `entries` in between.
    if (!Adopt(c, int(state_->entries.size()))) return;
    state_->entries.push_back({&c});
    state_->listed.push_back(&c);
    // Listed directly: MarkChanged would return at once, since a new entry already has its changed
    // flag set.
    state_->changed.emplace_back(&c);
    ++revision_;
    if (c.IsTrigger()) state_->AddTrigger(c);
    c.Owner().WatchTransform(c);
}

void Physics2D::Reshape(Collider2D& c) {
    if (c.system_ != this) return;
    state_->MarkChanged(c);
    ++revision_;
}

void Physics2D::Retrigger(Collider2D& c) {
    if (c.system_ != this) return;
    ++revision_;
    if (c.IsTrigger()) state_->AddTrigger(c);
    else state_->RemoveTrigger(state_->entries[size_t(c.slot_)]);
}

void Physics2D::Register(Rigidbody2D& body) {
    if (body.system_ == this) return;
    // A body is on one system's list at a time, so it leaves the old one first.
    if (body.system_) body.system_->Unregister(body);
    body.system_ = this;
    body.slot_ = int(state_->bodies.size());
    state_->bodies.push_back(&body);
    ++revision_;
}

void Physics2D::Unregister(Rigidbody2D& body) {
    if (body.system_ != this) return;
    SwapRemove(state_->bodies, size_t(body.slot_), [](Rigidbody2D* moved, size_t at) { moved->slot_ = int(at); });
    ++revision_;
    body.system_ = nullptr;
    body.slot_ = -1;
}

const std::vector<Rigidbody2D*>& Physics2D::Bodies() const { return state_->bodies; }
const std::vector<Collider2D*>& Physics2D::ListedColliders() const { return state_->listed; }

void Physics2D::Unregister(Collider2D& c) {
    if (c.system_ != this) return;
    ++revision_;
    // The entry and its contacts are gone before the first hook runs, so hooks find the lists in
    // order and cannot end the same contacts twice.
    state_->RemoveEntry(c);
    // Collect first: the exits below may enable, disable or destroy more.
    std::vector<State::Contact> ended = state_->TakeContactsOf(c);
    for (auto& contact : ended) {
        Collider2D* a = contact.a.Get();
        Collider2D* b = contact.b.Get();
        if (!a || !b) continue;
        if (contact.enteredA) DeliverContact(a, b, &Component::OnTriggerExit2D);
        // Tested again because the hook of the first side may have destroyed either collider.
        if (contact.enteredB && contact.a && contact.b)
            DeliverContact(contact.b.Get(), contact.a.Get(), &Component::OnTriggerExit2D);
    }
}

// Called from the collider's destructor, when its derived part is already gone. The contacts are
// dropped without calling hooks.
void Physics2D::Forget(Collider2D& c) {
    if (c.system_ != this) return;
    ++revision_;
    state_->RemoveEntry(c);
    state_->TakeContactsOf(c);
}

size_t Physics2D::ColliderCount() const { return state_->entries.size(); }
size_t Physics2D::ContactCount() const { return state_->contacts.size(); }

// Runs one trigger step: sync, collect the touching pairs, compare them with the last step, then
// deliver exits before enters. Hooks run only after the new contacts are stored, because they may
// register or unregister colliders and so change the lists and the map.
void Physics2D::AfterLateUpdate(World&) {
    State& s = *state_;
    s.Sync();

    // Nothing can touch without a trigger and a body; a still scene stops here.
    if (s.contacts.empty() && (s.triggers.empty() || s.bodies.empty())) return;

    // The pairs touching now, found from the trigger side.
    std::map<State::Key, State::Contact> now;
    for (Collider2D* trigger : s.triggers) {
        const State::Entry& e = s.entries[size_t(trigger->slot_)];
        if (e.shape < 0) continue;
        s.tree.QueryOverlapping(e.shape, s.ids);
        for (int id : s.ids) {
            Collider2D* other = s.entries[size_t(s.entryOfShape[size_t(id)])].collider;
            if (!MakeContact(*trigger, *other)) continue;
            State::Key key = State::KeyOf(*trigger, *other);
            // Two overlapping triggers find each other, so their pair turns up twice; the first
            // find is kept.
            if (now.count(key)) continue;
            bool first = trigger->CreationOrder() < other->CreationOrder();
            // The flags of a new contact start false, as neither side has heard an enter yet.
            now[key] = {first ? trigger : other, first ? other : trigger};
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

    // These are copies taken out of the map, so a hook that unregisters a collider does not
    // disturb the loop.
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
        // Set before the call: if the hook disables one of the colliders, Unregister sees that
        // this side heard the enter and sends it the exit. The other side's flag is still false,
        // so it hears neither.
        it->second.enteredA = true;
        DeliverContact(it->second.a.Get(), it->second.b.Get(), &Component::OnTriggerEnter2D);
        // The hook may have erased this contact and left the iterator invalid, so the key is
        // looked up afresh.
        it = s.contacts.find(key);
        if (it == s.contacts.end() || !it->second.a || !it->second.b) continue;
        it->second.enteredB = true;
        DeliverContact(it->second.b.Get(), it->second.a.Get(), &Component::OnTriggerEnter2D);
    }
}

// --- queries -----------------------------------------------------------------------

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, int mask) {
    // Without a current system the query gives an empty result.
    Physics2D* p = CurrentOrComplain();
    if (!p) return {};
    // Moves made earlier in the same frame are placed first, so the query sees current transforms.
    p->state_->Sync();
    p->state_->tree.QueryPoint(point, p->state_->ids);
    return p->state_->Colliders(p->state_->ids, mask);
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, int mask) {
    auto all = OverlapPointAll(point, mask);
    // The front is the hit with the lowest z, or the earliest created among equals.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(glm::vec2 centre, glm::vec2 size, float angleDegrees, int mask) {
    Physics2D* p = CurrentOrComplain();
    if (!p) return {};
    p->state_->Sync();
    float a = glm::radians(angleDegrees);
    Affine2D xf;
    // glm takes the matrix by columns, which makes this a counter-clockwise turn. At 90 degrees
    // the corner (1, 2) goes to (-2, 1) before the centre is added.
    xf.linear = glm::mat2(std::cos(a), std::sin(a), -std::sin(a), std::cos(a));
    xf.translation = centre;
    // A negative size means the same box as its positive one: (2, -4) gives half sizes (1, 2).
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
    // The sign of the radius is ignored, as with box sizes.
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
    // No sync here, because State::Raycast does it first.
    return p->state_->Raycast(origin, direction, distance, mask);
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int mask) {
    auto all = RaycastAll(origin, direction, distance, mask);
    // A miss returns a default-constructed hit; otherwise it is the nearest one.
    return all.empty() ? RaycastHit2D{} : all.front();
}

} // namespace rb
