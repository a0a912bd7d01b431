/*
 * Passes a component's enabling and its routines on to the World reached through its owner, and
 * does without the World when there is no owner or the owner is in none.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"

namespace rb {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the world twice. On an inactive object only the
    // flag changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World* world = owner_ ? owner_->GetWorld() : nullptr;
    if (!world || !owner_->ActiveInHierarchy()) return;
    if (enabled) world->ComponentBecameActive(*this);
    else world->ComponentBecameInactive(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    World* world = owner_ ? owner_->GetWorld() : nullptr;
    // A component queued for destruction is refused even while its object is still active; the
    // caller gets an empty handle.
    if (!world || !owner_->ActiveInHierarchy() || destroyQueued_) {
        Log::Error("routine", "[" + (owner_ ? owner_->Path() : std::string("?")) + "] cannot start '" +
                                  routine.Name() + "': the object is inactive");
        return {};
    }
    return world->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (World* world = owner_ ? owner_->GetWorld() : nullptr) world->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (World* world = owner_ ? owner_->GetWorld() : nullptr) world->Routines().StopAllOf(*this);
}

} // namespace rb
