// Registers the game's component types with the scene loader.
