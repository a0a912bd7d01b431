#pragma once
// The puzzles' popups (the watch-ad offer and the warning): a backdrop image
// whose child 0 is a panel that slides in to anchored y 0 and out to 1700.
// All of it ignores the time scale.
#include "platform/scene/GameObject.h"

namespace PuzzlePopup {

// Show it, fade the backdrop to 0.5 over 0.3 s, slide the panel in over 0.2 s.
void Open(rb::GameObject* popup);
// Fade the backdrop to 0 over 0.3 s and then hide it; slide the panel out over 0.2 s.
void Close(rb::GameObject* popup);
// The confirm button (child 0 of the panel) pulses to 1.1 over 0.4 s, endlessly.
void PulseConfirm(rb::GameObject* popup);

} // namespace PuzzlePopup
