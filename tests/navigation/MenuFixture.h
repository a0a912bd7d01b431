#pragma once
// The game headless on tests/navigation/data: the shipped main menu and
// loading scene with a gameplay scene of five empty levels.
#include "core/AnalyticsBootstrap.h"
#include "core/Loading.h"
#include "navigation/_1MainMenu.h"
#include "support/GameHarness.h"

class MenuFixture : public GameHarness {
protected:
    MenuFixture() : GameHarness("navigation/data") {}

    void BackKey() { Key(rb::Key::Escape); }
    _1MainMenu* Menu() { return W().FindObjectOfType<_1MainMenu>(true); }
};
