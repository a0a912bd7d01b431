#pragma once
// Registers the drag mechanics' components (the draggable objects, their
// level handlers, the UI drag, the swipe, the traveller and the swapper)
// with their scene fields and scene-callable operations.
#include "platform/scene/ComponentRegistry.h"

void RegisterDragComponents(rb::ComponentRegistry& registry);
