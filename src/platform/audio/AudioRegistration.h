#pragma once
#include "platform/scene/ComponentRegistry.h"

namespace rb {
// Audio sources and the small scene helpers (object switch).
void RegisterAudioComponents(ComponentRegistry& reg);
} // namespace rb
