/*
 * Publishes the running handler through the static Instance and withdraws it on destruction.
 */
#include "levels/Level1Handler.h"

#include "platform/scene/ComponentRegistry.h"

void Level1Handler::OnStart() { Instance = this; }

void Level1Handler::OnDestroy() {
    // If another handler has since taken over Instance, its registration is left alone.
    if (Instance == this) Instance.Reset();
}

void Level1Handler::Bind(rb::ComponentTypeBuilder<Level1Handler>& type) {
    type.Field("SelectionObjs", &Level1Handler::SelectionObjs)
        .Field("Extra", &Level1Handler::Extra)
        .Field("WrongSelection", &Level1Handler::WrongSelection)
        .Field("RightSelection", &Level1Handler::RightSelection)
        .Method("ScalUp", &Level1Handler::ScalUp);
}
