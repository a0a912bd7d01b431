/*
 * Makes the handler reachable through Instance until it is destroyed or replaced.
 */
#include "drag/Level37Hnadler.h"

#include "platform/render/SpriteRenderer.h"

void Level37Hnadler::OnStart() { Instance = this; }

void Level37Hnadler::OnDestroy() {
    if (Instance == this) Instance.Reset();
}
