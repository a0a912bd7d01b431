/*
 * Fades an image stepwise; clamping at 0 keeps extra taps from making alpha negative.
 */
#include "levels/Level22.h"

#include <algorithm>

void Level22::Disappear(rb::UiImage* image) {
    if (image) image->SetAlpha(std::max(0.0f, image->Alpha() - 0.1f));
}
