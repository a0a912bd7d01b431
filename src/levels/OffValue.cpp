/*
 * Deactivates Obj on each enable; an unset reference is skipped.
 */
#include "levels/OffValue.h"

void OffValue::OnEnable() {
    if (auto* o = Obj.Get()) o->SetActive(false);
}
