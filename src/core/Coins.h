#pragma once
// The coin balance ("Coins" in the preferences store). Every change of it goes
// through here: the store is written at once and every coin text that shows
// the balance (Coins::Show) is refreshed, in whichever scene it is.
//
//   Coins::Show(CoinBox);   // OnStart of a component with a coin text
//   Coins::Add(10);         // a reward: stored, and every counter says so
#include "platform/render/UiText.h"
#include "platform/scene/Object.h"

class Coins {
public:
    static int Balance();
    static void Set(int balance);
    // Negative amounts spend; the balance never goes below 0.
    static void Add(int amount);
    // Spends `amount` when the balance holds it; false (nothing spent) otherwise.
    static bool Spend(int amount);

    // The text shows the balance now and after every change, while it lives.
    static void Show(const rb::Ref<rb::UiText>& text);
    static void RefreshAll();
};
