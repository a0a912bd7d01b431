/*
 * Works out the countdown an overlay displays and finds its buttons by id.
 */
#include "platform/ads/AdOverlay.h"

#include <cmath>

namespace rb {

// The small slack absorbs rounding error in the clock: 2.0000000001 shows 2 rather than 3, while
// 0.2 still shows 1.
int AdOverlay::CountdownSeconds() const { return secondsLeft <= 1e-9 ? 0 : int(std::ceil(secondsLeft - 1e-9)); }

// The pointer refers into this overlay's own list and is valid only as long as that list is
// unchanged; an unknown id gives null.
const AdOverlayButton* AdOverlay::Button(const std::string& id) const {
    for (const auto& b : buttons)
        if (b.id == id) return &b;
    return nullptr;
}

} // namespace rb
