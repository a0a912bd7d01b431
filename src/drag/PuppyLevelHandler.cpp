/*
 * Makes the started handler reachable through the class-wide Instance; a handler destroyed after
 * another has replaced it leaves the newer registration in place.
 */
#include "drag/PuppyLevelHandler.h"

#include "platform/motion/Animator.h"
#include "platform/scene/ComponentRegistry.h"

void PuppyLevelHandler::OnStart() { Instance = this; }

void PuppyLevelHandler::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

void PuppyLevelHandler::Bind(rb::ComponentTypeBuilder<PuppyLevelHandler>& type) {
    type.Field("Puppy", &PuppyLevelHandler::Puppy)
        .Field("TileCounter", &PuppyLevelHandler::TileCounter)
        .Field("levelComplete", &PuppyLevelHandler::levelComplete);
}
