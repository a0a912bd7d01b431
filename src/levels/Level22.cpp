/*
 * An image at full alpha is gone after about ten calls; a null image is ignored.
 */
#include "levels/Level22.h"

#include <algorithm>

#include "platform/scene/ComponentRegistry.h"

void Level22::Disappear(rb::UiImage* image) {
    if (image) image->SetAlpha(std::max(0.0f, image->Alpha() - 0.1f));
}

void Level22::Bind(rb::ComponentTypeBuilder<Level22>& type) {
    BindEquationFields(type).Method("Disappear", &Level22::Disappear);
}
