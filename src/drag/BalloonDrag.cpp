#include "drag/BalloonDrag.h"

#include "core/SoundManager.h"

void BalloonDrag::OnPicked() {
    if (auto* s = SoundManager::instance.Get()) s->PlayEffect(s->buttonClick);
}
