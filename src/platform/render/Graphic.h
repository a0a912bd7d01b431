#pragma once
// Base of everything drawn with a colour: sprite renderers, UI images, texts.
// Colour and fill tweens work on any Graphic.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace rb {

class Graphic : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    // Fraction shown of a filled image (1 = whole); graphics without a fill ignore it.
    float fillAmount = 1;

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

} // namespace rb
