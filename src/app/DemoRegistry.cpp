/*
 * Binds the demo components' scene fields and the button operation to the strings scene data uses,
 * so a changed string here needs the same change in the scenes.
 */
#include "app/DemoRegistry.h"

#include "app/DemoDraggable.h"
#include "app/DemoShowcase.h"

void RegisterDemoComponents(rb::ComponentRegistry& registry) {
    using namespace demo;
    registry.Register<DemoShowcase>()
        .Field("spinner", &DemoShowcase::spinner)
        .Field("burst", &DemoShowcase::burst)
        .Field("counter", &DemoShowcase::counter)
        .Field("counterKey", &DemoShowcase::counterKey)
        .Method("Celebrate", &DemoShowcase::Celebrate);
    registry.Register<DemoDraggable>()
        .Field("targetTag", &DemoDraggable::targetTag)
        .Field("status", &DemoDraggable::status);
}
