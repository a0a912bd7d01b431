#pragma once
// Scene-bound operations that take an object get it as a path: relative to
// the component's own object first ("Tubes/Tube1"), else from a scene root
// ("Levels/Level27/Tubes/Tube1", as the drag kit's events pass it).
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

inline rb::GameObject* ObjectArg(const rb::Component& self, const std::string& path) {
    if (path.empty()) return nullptr;
    if (rb::GameObject* o = self.Owner().Find(path)) return o;
    if (rb::World* w = self.Owner().GetWorld()) return w->FindByPath(path);
    return nullptr;
}
