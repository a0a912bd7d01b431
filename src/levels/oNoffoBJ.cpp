/*
 * Keeps the linked object's active state opposite to this component's; each handler looks the
 * reference up again and does nothing when it is empty.
 */
#include "levels/oNoffoBJ.h"

#include "platform/scene/ComponentRegistry.h"

void oNoffoBJ::OnEnable() {
    if (auto* o = oBJECT.Get()) o->SetActive(false);
}

void oNoffoBJ::OnDisable() {
    if (auto* o = oBJECT.Get()) o->SetActive(true);
}

void oNoffoBJ::OnStart() {
    if (auto* o = oBJECT.Get()) o->SetActive(false);
}

void oNoffoBJ::Bind(rb::ComponentTypeBuilder<oNoffoBJ>& type) {
    type.Field("oBJECT", &oNoffoBJ::oBJECT);
}
