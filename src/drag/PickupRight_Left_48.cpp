/*
 * Publishes the instance that started last; a destroyed one clears the reference only while it
 * still holds it.
 */
#include "drag/PickupRight_Left_48.h"

void PickupRight_Left_48::OnStart() { Instance = this; }

void PickupRight_Left_48::OnDestroy() {
    if (Instance == this) Instance.Reset();
}
