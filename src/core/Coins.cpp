#include "core/Coins.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/store/Prefs.h"

namespace {

std::vector<rb::Ref<rb::UiText>>& Views() {
    static std::vector<rb::Ref<rb::UiText>> views;
    return views;
}

} // namespace

int Coins::Balance() { return rb::Prefs::Current().GetInt(keys::Coins); }

void Coins::Set(int balance) {
    rb::Prefs::Current().SetInt(keys::Coins, std::max(0, balance));
    RefreshAll();
}

// The sum is taken wide and held between 0 and the largest int: a reward to
// a full purse keeps it full instead of wrapping round to nothing.
void Coins::Add(int amount) {
    const long long sum = (long long)Balance() + amount;
    Set(int(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

bool Coins::Spend(int amount) {
    if (amount < 0 || Balance() < amount) return false;
    Add(-amount);
    return true;
}

void Coins::Show(const rb::Ref<rb::UiText>& text) {
    if (!text) return;
    auto& views = Views();
    if (std::find(views.begin(), views.end(), text) == views.end()) views.push_back(text);
    text->SetText(std::to_string(Balance()));
}

void Coins::RefreshAll() {
    auto& views = Views();
    // Texts that are gone read as empty and are dropped first, because the loop below dereferences
    // each entry.
    std::erase_if(views, [](const rb::Ref<rb::UiText>& v) { return !v; });
    const std::string shown = std::to_string(Balance());
    for (auto& v : views) v->SetText(shown);
}
