#include "platform/physics/Collisions2D.h"

#include <vector>

#include "platform/render/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rb {
namespace {

bool Solid(const Collider2D* c) {
    return c && !c->isTrigger && c->IsActiveAndEnabled() && !c->Owner().IsDestroyed();
}

void DeliverToObject(GameObject* targetObject, Collider2D* otherCollider, bool enter) {
    Ref<GameObject> target(targetObject);
    Ref<Collider2D> other(otherCollider);
    if (!target || !other || !target->ActiveInHierarchy() || target->IsDestroyed()) return;
    std::vector<Component*> list = target->GetComponents<Component>();
    std::vector<Ref<Component>> components(list.begin(), list.end());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        if (!target || !other || !target->ActiveInHierarchy() || target->IsDestroyed()) return;
        if (enter) c->OnCollisionEnter2D(*other);
        else c->OnCollisionExit2D(*other);
    }
}

void Deliver(Collider2D* side, Collider2D* other, bool enter) {
    GameObject* own = &side->Owner();
    Rigidbody2D* body = side->AttachedRigidbody();
    Ref<GameObject> bodyObject(body && &body->Owner() != own ? &body->Owner() : nullptr);
    DeliverToObject(own, other, enter);
    if (bodyObject) DeliverToObject(bodyObject.Get(), other, enter);
}

} // namespace

Collisions2D::Collisions2D(World& world) : world_(world) { world_.AddSystem(this); }
Collisions2D::~Collisions2D() { world_.RemoveSystem(this); }

void Collisions2D::AfterLateUpdate(World& world) {
    if (!Physics2D::Of(world)) return;
    std::map<Key, Pair> now;
    std::vector<Collider2D*> own;
    const std::vector<Rigidbody2D*> bodies = world.FindObjectsOfType<Rigidbody2D>();
    // Bodies on UI objects are where this frame's layout puts them (the
    // renderer lays out only after this step).
    for (Rigidbody2D* body : bodies)
        if (body->MakesContacts() && body->Owner().Rect()) {
            Canvas::LayoutAll(world);
            break;
        }
    for (Rigidbody2D* body : bodies) {
        if (!body->MakesContacts()) continue;
        own.clear();
        body->Owner().GetComponentsInChildren(own);
        for (Collider2D* c : own) {
            if (!Solid(c) || c->AttachedRigidbody() != body) continue;
            const Bounds2D box = c->Bounds();
            for (Collider2D* other : Physics2D::OverlapBoxAll(box.Center(), box.Size(), 0, Physics2D::kAllLayers)) {
                if (other == c || !Solid(other) || &other->Owner() == &c->Owner()) continue;
                if (other->AttachedRigidbody() == body || !box.Intersects(other->Bounds())) continue;
                const bool first = c->CreationOrder() < other->CreationOrder();
                Collider2D* a = first ? c : other;
                Collider2D* b = first ? other : c;
                now.emplace(Key{a->CreationOrder(), b->CreationOrder()}, Pair{a, b});
            }
        }
    }
    std::vector<Pair> exits, enters;
    for (auto& [key, pair] : touching_)
        if (!now.count(key)) exits.push_back(pair);
    for (auto& [key, pair] : now)
        if (!touching_.count(key)) enters.push_back(pair);
    touching_ = std::move(now);
    for (Pair& p : exits) {
        if (!p.a || !p.b) continue;
        Deliver(p.a.Get(), p.b.Get(), false);
        if (p.a && p.b) Deliver(p.b.Get(), p.a.Get(), false);
    }
    for (Pair& p : enters) {
        if (!p.a || !p.b) continue;
        Deliver(p.a.Get(), p.b.Get(), true);
        if (p.a && p.b) Deliver(p.b.Get(), p.a.Get(), true);
    }
}

} // namespace rb
