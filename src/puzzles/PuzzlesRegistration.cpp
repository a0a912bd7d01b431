/*
 * Hands the puzzle component types to the registry it is given, grouped by kind of puzzle. A new
 * puzzle component needs both its header included here and a Register line below.
 */
#include "puzzles/PuzzlesRegistration.h"

#include "puzzles/Controller.h"
#include "puzzles/Controller2.h"
#include "puzzles/CurvedLineDrawer.h"
#include "puzzles/DynamicLineDrawer.h"
#include "puzzles/EndPoint.h"
#include "puzzles/FoundShapeReport.h"
#include "puzzles/LaserReflector.h"
#include "puzzles/LaserSource.h"
#include "puzzles/LaserTarget.h"
#include "puzzles/ObjectMatchForm.h"
#include "puzzles/ObjectMatchingGame.h"
#include "puzzles/ObjectMatchingGame1.h"
#include "puzzles/PointConnect.h"
#include "puzzles/PointProperty.h"
#include "puzzles/RandomizeCards.h"
#include "puzzles/TrainController.h"

void RegisterPuzzlesComponents(rb::ComponentRegistry& registry) {
    registry.Register<TrainController>();

    registry.Register<DynamicLineDrawer>();
    registry.Register<CurvedLineDrawer>();

    // --- connect the points ---
    registry.Register<Controller>();
    registry.Register<PointProperty>();
    registry.Register<EndPoint>();
    // The running puzzle does not read this layout aid, but it has bound fields and methods of its
    // own and is registered like the others.
    registry.Register<PointConnect>();

    // --- grid shape ---
    registry.Register<Controller2>();
    registry.Register<FoundShapeReport>();

    // --- matching ---
    registry.Register<ObjectMatchForm>();
    registry.Register<ObjectMatchingGame>();
    // A separate type that does not derive from ObjectMatchingGame, so registering that one does
    // not cover it.
    registry.Register<ObjectMatchingGame1>();
    registry.Register<RandomizeCards>();

    registry.Register<LaserSource>();
    registry.Register<LaserReflector>();
    registry.Register<LaserTarget>();
}
