/*
 * Keeps the drawn state of one point's edges and tells its neighbours whether they can be stepped
 * onto. ActiveAll, CloseAll and ResetAll write PointConnectable on the neighbours, not on this
 * point.
 */
#include "puzzles/PointProperty.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"

namespace {

PointProperty* PropertyOf(const rb::Ref<rb::GameObject>& point) {
    auto* o = point.Get();
    return o ? o->GetComponent<PointProperty>() : nullptr;
}

bool SameName(const rb::Ref<rb::GameObject>& a, const rb::GameObject* b) {
    // An empty reference matches nothing, so BlockPath cannot mark an edge whose Point is missing.
    const auto* o = a.Get();
    return o && b && o->Name() == b->Name();
}

} // namespace

void PointProperty::ActiveAll() {
    for (const PointBrain& edge : pointbrain)
        if (auto* p = PropertyOf(edge.Point)) p->PointConnectable = !edge.Block;
}

void PointProperty::CloseAll() {
    for (const PointBrain& edge : pointbrain)
        if (auto* p = PropertyOf(edge.Point)) p->PointConnectable = false;
}

void PointProperty::ResetAll() {
    for (PointBrain& edge : pointbrain) {
        if (auto* p = PropertyOf(edge.Point)) p->PointConnectable = false;
        edge.Block = false;
    }
}

void PointProperty::BlockPath(const rb::GameObject* PathObject) {
    for (PointBrain& edge : pointbrain)
        if (SameName(edge.Point, PathObject)) {
            // Only this point's entry changes; the neighbour's entry for the same edge needs a
            // call on the neighbour.
            edge.Block = true;
            return;
        }
}

bool PointProperty::CheckPathIsEnded() const {
    // The scan stops at the first free edge: with three edges and only the second free, i ends at
    // 1, not 3, so the answer is false.
    size_t i = 0;
    while (i < pointbrain.size() && pointbrain[i].Block) ++i;
    rb::Log::Debug("puzzles", "[" + Owner().Name() + "] edge scan stopped at " + std::to_string(i));
    return i == pointbrain.size();
}

bool PointProperty::CheckPointAvalableinlist(const rb::GameObject* co) const {
    for (const PointBrain& edge : pointbrain)
        if (SameName(edge.Point, co)) return true;
    return false;
}

void PointProperty::Bind(rb::ComponentTypeBuilder<PointProperty>& type) {
    type.Field("pointbrain", &PointProperty::pointbrain);
}
