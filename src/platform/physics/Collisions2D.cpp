/*
 * Finds the pairs of solid colliders that touch after late update and reports the differences from
 * the previous pass. Each pass gathers the solid colliders whose body makes contacts, queries
 * Physics2D around each one's bounds and builds a fresh map of pairs keyed by creation order.
 * Comparing it with touching_ gives the exits and enters, delivered in that order to both sides.
 */
#include "platform/physics/Collisions2D.h"

#include <vector>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "platform/scene/GameObject.h"

namespace rb {
namespace {

bool Solid(const Collider2D* c) {
    return c && !c->IsTrigger() && c->IsActiveAndEnabled() && !c->Owner().IsDestroyed();
}

void Deliver(Collider2D* side, Collider2D* other, bool enter) {
    DeliverContact(side, other, enter ? &Component::OnCollisionEnter2D : &Component::OnCollisionExit2D);
}

} // namespace

Collisions2D::Collisions2D(World& world) : world_(world) { world_.AddSystem(this); }
Collisions2D::~Collisions2D() { world_.RemoveSystem(this); }

void Collisions2D::AfterLateUpdate(World& world) {
    Physics2D* physics = Physics2D::Of(world);
    // With no bodies left the pass still runs while pairs are recorded, so that their exits are
    // delivered.
    if (!physics || (touching_.empty() && physics->Bodies().empty())) return;
    const std::vector<Rigidbody2D*>& bodies = physics->Bodies();
    // Bodies on UI objects are where this frame's layout puts them (the
    // renderer lays out only after this step).
    bool onUi = false;
    for (Rigidbody2D* body : bodies)
        if (body->MakesContacts() && body->Owner().HasRect()) {
            Canvas::LayoutAll(world);
            onUi = true;
            break;
        }
    // A still scene asks nothing again: no collider or body came, went or
    // moved, and no body changed its type (a field written directly).
    std::vector<bool> making(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) making[i] = bodies[i]->MakesContacts();
    // The revision does not count layout moves, so a contact-making body on a UI object forces a
    // full pass.
    if (!onUi && physics->Revision() == revision_ && making == making_ && bodies == bodiesSeen_) return;
    revision_ = physics->Revision();
    making_ = std::move(making);
    bodiesSeen_ = bodies;

    std::map<Key, Pair> now;
    std::vector<Collider2D*> solids;
    physics->ForEachCollider([&](Collider2D& c) {
        if (!Solid(&c)) return;
        Rigidbody2D* body = c.AttachedRigidbody();
        if (body && body->MakesContacts()) solids.push_back(&c);
    });
    for (Collider2D* c : solids) {
        Rigidbody2D* body = c->AttachedRigidbody();
        const Bounds2D box = c->Bounds();
        for (Collider2D* other : Physics2D::OverlapBoxAll(box.Center(), box.Size(), 0, Physics2D::kAllLayers)) {
            if (other == c || !Solid(other) || &other->Owner() == &c->Owner()) continue;
            if (other->AttachedRigidbody() == body || !box.Intersects(other->Bounds())) continue;
            const bool first = c->CreationOrder() < other->CreationOrder();
            Collider2D* a = first ? c : other;
            Collider2D* b = first ? other : c;
            // A pair with a moving body on each side is found twice. The lower creation order goes
            // first, so both finds share one key and emplace keeps the first: orders 7 and 3 give
            // {3, 7} either way.
            now.emplace(Key{a->CreationOrder(), b->CreationOrder()}, Pair{a, b});
        }
    }
    std::vector<Pair> exits, enters;
    for (auto& [key, pair] : touching_)
        if (!now.count(key)) exits.push_back(pair);
    for (auto& [key, pair] : now)
        if (!touching_.count(key)) enters.push_back(pair);
    // Stored before any hook runs, so a hook that asks for the contact count sees the new state.
    touching_ = std::move(now);
    for (Pair& p : exits) {
        if (!p.a || !p.b) continue;
        Deliver(p.a.Get(), p.b.Get(), false);
        // The first hook may have destroyed either collider, so both refs are tested again.
        if (p.a && p.b) Deliver(p.b.Get(), p.a.Get(), false);
    }
    for (Pair& p : enters) {
        if (!p.a || !p.b) continue;
        Deliver(p.a.Get(), p.b.Get(), true);
        if (p.a && p.b) Deliver(p.b.Get(), p.a.Get(), true);
    }
}

} // namespace rb
