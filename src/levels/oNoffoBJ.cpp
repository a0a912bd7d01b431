/*
 * Each callback sets a fixed state instead of toggling, so repeated calls change nothing more.
 */
#include "levels/oNoffoBJ.h"

void oNoffoBJ::OnEnable() {
    if (auto* o = oBJECT.Get()) o->SetActive(false);
}

void oNoffoBJ::OnDisable() {
    if (auto* o = oBJECT.Get()) o->SetActive(true);
}

void oNoffoBJ::OnStart() {
    if (auto* o = oBJECT.Get()) o->SetActive(false);
}
