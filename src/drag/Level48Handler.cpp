/*
 * Publishes the result objects through Instance for the claw, ForLEvel48Pickup, and hides the
 * caption on each enable, not just at the first start.
 */
#include "drag/Level48Handler.h"

#include "platform/scene/ComponentRegistry.h"

void Level48Handler::OnEnable() {
    if (auto* box = TextBox.Get()) box->SetActive(false);
}

void Level48Handler::OnStart() { Instance = this; }

void Level48Handler::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

void Level48Handler::Bind(rb::ComponentTypeBuilder<Level48Handler>& type) {
    type.Field("TextBox", &Level48Handler::TextBox)
        .Field("ObjectTotal", &Level48Handler::ObjectTotal);
}
