/*
 * Checks the coin balance from three sides: the stored value, the counters on screen and the
 * limits of int. A change made through Coins has to reach the store and the registered texts in
 * the same call. Add clamps its result between 0 and the largest int, while Spend either takes the
 * whole price or refuses and leaves the balance alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "platform/render/UiText.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"

namespace {

struct CoinsTest : ::testing::Test {
    rb::World world;
    void SetUp() override { rb::Prefs::Close(); }
    void TearDown() override { rb::Prefs::Close(); }
    rb::UiText* Text(const char* name) {
        auto* text = world.CreateObject(name)->AddComponent<rb::UiText>();
        // With a text that is no number, the first check proves that Show itself writes the
        // balance.
        text->SetText("placeholder");
        return text;
    }
};

} // namespace

TEST_F(CoinsTest, EveryChangeIsStoredAndShownByEveryCounter) {
    rb::Prefs::Current().SetInt(keys::Coins, 40);
    rb::UiText* hud = Text("HUD");
    rb::UiText* card = Text("Card");
    Coins::Show(hud);
    Coins::Show(card);
    Coins::Show(card);  // twice is once
    EXPECT_EQ(hud->text, "40");

    Coins::Add(10);
    EXPECT_EQ(rb::Prefs::Current().GetInt(keys::Coins), 50);
    EXPECT_EQ(hud->text, "50");
    EXPECT_EQ(card->text, "50");

    // The card must not be read after this step, so only the HUD is checked below.
    world.Destroy(&card->Owner());
    world.Step(1.0 / 60);
    Coins::Add(-5);  // a destroyed counter is simply dropped
    EXPECT_EQ(hud->text, "45");
}

TEST_F(CoinsTest, SpendingNeverGoesBelowZero) {
    struct Case { int balance, spend; bool spent; int after; } cases[] = {
        {25, 25, true, 0}, {30, 25, true, 5}, {24, 25, false, 24}, {0, 1, false, 0},
    };
    for (const Case& c : cases) {
        Coins::Set(c.balance);
        EXPECT_EQ(Coins::Spend(c.spend), c.spent) << c.balance << " - " << c.spend;
        EXPECT_EQ(Coins::Balance(), c.after) << c.balance << " - " << c.spend;
    }
    Coins::Set(3);
    Coins::Add(-10);
    EXPECT_EQ(Coins::Balance(), 0);
}

TEST_F(CoinsTest, AFullPurseStaysFull) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // For example, kMax - 10 plus 25 would overflow int and must stop at kMax; 5 plus the lowest
    // int must stop at 0.
    struct Case { int balance, add, after; } cases[] = {
        {kMax, 25, kMax}, {kMax - 10, 25, kMax}, {kMax, kMax, kMax}, {kMax, -5, kMax - 5},
        {5, std::numeric_limits<int>::min(), 0},
    };
    for (const Case& c : cases) {
        Coins::Set(c.balance);
        Coins::Add(c.add);
        EXPECT_EQ(Coins::Balance(), c.after) << c.balance << " + " << c.add;
    }
    Coins::Set(100);
    EXPECT_FALSE(Coins::Spend(std::numeric_limits<int>::min())) << "a negative price is no price";
    EXPECT_EQ(Coins::Balance(), 100);
}
