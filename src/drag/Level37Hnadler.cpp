/*
 * Publishes the room levels' shared state through Instance and exposes it to the scene.
 */
#include "drag/Level37Hnadler.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

void Level37Hnadler::OnStart() { Instance = this; }

// A newer handler that has already taken Instance is left in place.
void Level37Hnadler::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

void Level37Hnadler::Bind(rb::ComponentTypeBuilder<Level37Hnadler>& type) {
    type.Field("Bg", &Level37Hnadler::Bg)
        .Field("HappyBg", &Level37Hnadler::HappyBg)
        .Field("Counter", &Level37Hnadler::Counter)
        .Field("levelComplete", &Level37Hnadler::levelComplete);
}
