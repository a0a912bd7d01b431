/*
 * Compares the device's safe area and window size with the last ones on each update, and rewrites
 * the panel's anchors only after a change.
 */
#include "navigation/SafeArea.h"

#include "platform/scene/Log.h"
#include "platform/scene/World.h"

void SafeArea::OnCreate() {
    Panel = Owner().Rect();
    if (!Panel) {
        rb::Log::Error("ui", "[" + Owner().Name() + "] SafeArea needs a UI rect on its object; the object is removed");
        if (rb::World* world = Owner().GetWorld()) world->Destroy(&Owner());
        return;
    }
    Refresh();
}

void SafeArea::OnUpdate() { Refresh(); }

void SafeArea::Refresh() {
    if (!Panel) return;
    const rb::SafeAreaRect safe = rb::Device::SafeArea();
    const glm::ivec2 screen{rb::Device::WindowWidth(), rb::Device::WindowHeight()};
    const ScreenOrientation orientation = screen.x > screen.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    if (safe == LastSafeArea && screen == LastScreenSize && orientation == LastOrientation) return;
    // Stored before the checks below, so values rejected there are not tried again until something
    // changes.
    LastScreenSize = screen;
    LastOrientation = orientation;
    LastSafeArea = safe;
    if (screen.x <= 0 || screen.y <= 0) return;
    const glm::vec2 size{float(screen.x), float(screen.y)};
    // A safe area 1000 by 1900 at (0, 100) on a 1000 by 2000 screen gives anchors (0, 0.05) to (1,
    // 1).
    const glm::vec2 min = glm::vec2(float(safe.x), float(safe.y)) / size;
    const glm::vec2 max = glm::vec2(float(safe.x + safe.w), float(safe.y + safe.h)) / size;
    if (min.x < 0 || min.y < 0 || max.x < 0 || max.y < 0) return;
    rb::GameObject::NoteUiChange();  // a rect kept from creation: the layout hears of the write here
    Panel->anchorMin = min;
    Panel->anchorMax = max;
}
