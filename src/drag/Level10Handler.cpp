/*
 * Publishes the handler through Instance for DragwithRayCastLevel10, which changes Counter and
 * reads the other fields directly.
 */
#include "drag/Level10Handler.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"

void Level10Handler::OnStart() { Instance = this; }

// Clears Instance when it still points here, so a handler that has started since keeps its place.
void Level10Handler::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

void Level10Handler::Bind(rb::ComponentTypeBuilder<Level10Handler>& type) {
    type.Field("Counter", &Level10Handler::Counter)
        .Field("LevelEndValue", &Level10Handler::LevelEndValue)
        .Field("AnimatDino", &Level10Handler::AnimatDino)
        .Field("SimpleDino", &Level10Handler::SimpleDino)
        .Field("AllObj", &Level10Handler::AllObj)
        .Field("TaskCompletePartical", &Level10Handler::TaskCompletePartical);
}
