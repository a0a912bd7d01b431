/*
 * Keeps Instance on the counter started last and empties it when that one is destroyed.
 */
#include "drag/Level38.h"

void Level38::OnStart() { Instance = this; }

void Level38::OnDestroy() {
    if (Instance == this) Instance.Reset();
}
