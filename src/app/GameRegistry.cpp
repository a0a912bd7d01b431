// Registers the game's component types with the scene loader.
#include "app/GameRegistry.h"

void RegisterGameComponents(rb::ComponentRegistry& registry) { (void)registry; }
