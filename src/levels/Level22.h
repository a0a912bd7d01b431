#pragma once
// The fruit sums, answer 11: a silent pad whose wrong digits go after the
// shown text, the text field, the equation that fills in, and a fog over the
// last sum that fades by 0.1 of alpha per tap.
#include "levels/TwoDigitPad.h"
#include "platform/render/UiImage.h"

class Level22 : public EquationPad {
    RB_COMPONENT(Level22)
public:
    Level22() : EquationPad(Rules{1, 1, nullptr, true, true, true}) {}

    // Lowers the alpha of the image's colour by 0.1, down to 0.
    void Disappear(rb::UiImage* image);

    static void Bind(rb::ComponentTypeBuilder<Level22>& type);
};
