/*
 * OnCreate claims the static reference when it is empty or already its own, and otherwise destroys
 * its owner and returns.
 */
#include "core/BgSoundController.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

void BgSoundController::OnCreate() {
    if (BgSoundController* live = instance.Get(); live && live != this) {
        Owner().GetWorld()->Destroy(&Owner());
        return;
    }
    instance = this;
    Owner().GetWorld()->KeepAcrossScenes(&Owner());
}
