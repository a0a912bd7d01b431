/*
 * Advances the frame counter and both clocks together, scaling only game time, and resets them for
 * a new world.
 */
#include "platform/scene/Time.h"

namespace rb {

void Time::Advance(double realDelta) {
    ++frame_;
    unscaledDelta_ = realDelta;
    delta_ = realDelta * scale_;
    unscaledNow_ += unscaledDelta_;
    now_ += delta_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = now_ = unscaledNow_ = 0;
    scale_ = 1;
    frame_ = 0;
}

} // namespace rb
