/*
 * Publishes the started handler through Instance and withdraws it on destruction.
 */
#include "levels/Level1Handler.h"

void Level1Handler::OnStart() { Instance = this; }

void Level1Handler::OnDestroy() {
    // A handler started later may have taken over Instance; its registration must stay.
    if (Instance == this) Instance.Reset();
}
