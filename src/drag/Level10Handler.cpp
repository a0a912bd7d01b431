/*
 * Publishes the handler in Instance at start and withdraws it on destruction, unless another has
 * replaced it.
 */
#include "drag/Level10Handler.h"

#include "platform/render/ParticleSystem.h"

void Level10Handler::OnStart() { Instance = this; }

void Level10Handler::OnDestroy() {
    if (Instance == this) Instance.Reset();
}
