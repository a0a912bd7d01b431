/*
 * Publishes the drop counter through Instance; DragwithRayCastLevel11 advances it and tests it
 * against levelComplete.
 */
#include "drag/Level38.h"

#include "platform/scene/ComponentRegistry.h"

void Level38::OnStart() { Instance = this; }

void Level38::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

void Level38::Bind(rb::ComponentTypeBuilder<Level38>& type) {
    type.Field("Counter", &Level38::Counter)
        .Field("levelComplete", &Level38::levelComplete);
}
