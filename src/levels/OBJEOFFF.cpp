/*
 * Copies this component's enable and disable to oBJECT; an unset reference is skipped.
 */
#include "levels/OBJEOFFF.h"

void OBJEOFFF::OnEnable() {
    if (auto* o = oBJECT.Get()) o->SetActive(true);
}

void OBJEOFFF::OnDisable() {
    if (auto* o = oBJECT.Get()) o->SetActive(false);
}
