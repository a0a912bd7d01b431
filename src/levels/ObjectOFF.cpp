/*
 * Deactivates Objectf on each enable; an unset reference is skipped.
 */
#include "levels/ObjectOFF.h"

void ObjectOFF::OnEnable() {
    if (auto* o = Objectf.Get()) o->SetActive(false);
}
