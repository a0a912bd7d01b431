/*
 * Casts the first segment of the laser every frame, and does nothing without a start point or a
 * line renderer.
 */
#include "puzzles/LaserSource.h"

#include "platform/scene/ComponentRegistry.h"
#include "puzzles/LaserBeam.h"

void LaserSource::OnStart() {
    lr = Owner().GetComponent<rb::LineRenderer>();
    auto* start = laserStartPoint.Get();
    if (!start) return;
    // Only the direction is fixed here; the position is read again each frame, so moving the start
    // point moves the beam but turning it does not.
    direction = start->Forward();
    if (auto* line = lr.Get()) {
        line->SetPositionCount(2);
        line->SetPosition(0, start->Position());
    }
}

void LaserSource::OnUpdate() {
    auto* start = laserStartPoint.Get();
    auto* line = lr.Get();
    if (!start || !line) return;
    LaserBeam::Cast(*line, start->Position(), direction, kMissLength, tempReflector);
}

void LaserSource::Bind(rb::ComponentTypeBuilder<LaserSource>& type) {
    type.Field("laserStartPoint", &LaserSource::laserStartPoint);
}
