/*
 * Polls the grid puzzle and passes its success on to the gameplay flow once.
 */
#include "puzzles/FoundShapeReport.h"

#include "core/GameplayHandler.h"
#include "platform/scene/ComponentRegistry.h"

void FoundShapeReport::OnUpdate() {
    Controller2* grid = Grid.Get();
    // ShapeFound turns true a frame before onec, so both are needed to wait for the sequence.
    if (reported_ || !grid || !grid->ShapeFound() || !grid->onec) return;
    reported_ = true;
    if (auto* flow = GameplayHandler::instance.Get()) flow->CallingRightSelection();
}

void FoundShapeReport::Bind(rb::ComponentTypeBuilder<FoundShapeReport>& type) {
    type.Field("Grid", &FoundShapeReport::Grid);
}
