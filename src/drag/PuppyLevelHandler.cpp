/*
 * Keeps itself published as the shared instance from start to destruction, unless a later one has
 * taken its place.
 */
#include "drag/PuppyLevelHandler.h"

#include "platform/motion/Animator.h"

void PuppyLevelHandler::OnStart() { Instance = this; }

void PuppyLevelHandler::OnDestroy() {
    if (Instance == this) Instance.Reset();
}
