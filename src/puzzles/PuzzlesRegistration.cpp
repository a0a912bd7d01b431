#include "puzzles/PuzzlesRegistration.h"

#include "puzzles/TrainController.h"

void RegisterPuzzlesComponents(rb::ComponentRegistry& registry) {
    registry.Register<TrainController>()
        .Field("targetSize", &TrainController::targetSize)
        .Field("growthSpeed", &TrainController::growthSpeed)
        .Field("Ischeck", &TrainController::Ischeck)
        .Method("DealyForSceneReload", &TrainController::DealyForSceneReload);
}
