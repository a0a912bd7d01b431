/*
 * Hides the text box on each enabling and publishes the handler in Instance from its start.
 */
#include "drag/Level48Handler.h"

void Level48Handler::OnEnable() {
    if (auto* box = TextBox.Get()) box->SetActive(false);
}

void Level48Handler::OnStart() { Instance = this; }

void Level48Handler::OnDestroy() {
    if (Instance == this) Instance.Reset();
}
