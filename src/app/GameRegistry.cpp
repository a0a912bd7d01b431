// Registers the game's component types with the scene loader.
#include "app/GameRegistry.h"

#include "core/CoreRegistration.h"

void RegisterGameComponents(rb::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
}
