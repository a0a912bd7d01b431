/*
 * Adds the demo's showcase and draggable types to the registry passed in.
 */
#include "app/DemoRegistry.h"

#include "app/DemoDraggable.h"
#include "app/DemoShowcase.h"

void RegisterDemoComponents(rb::ComponentRegistry& registry) {
    using namespace demo;
    registry.Register<DemoShowcase>();
    registry.Register<DemoDraggable>();
}
