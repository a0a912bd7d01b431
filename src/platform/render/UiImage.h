#pragma once
// A UI image: a sprite (or a plain rectangle when none) stretched over its
// rect, tinted by `color`. A Filled image shows `fillAmount` of itself:
//   Horizontal  from the left (origin 0) or the right (1); the other way
//               round where the layout mirrors
//   Vertical    from the bottom (0) or the top (1)
//   Radial360   a pie from the bottom (0), right (1), top (2) or left (3),
//               clockwise unless told otherwise
// preserveAspect fits the sprite's aspect inside the rect; emoji always keep
// theirs. `mirrorWithLayout` flips it where its canvas mirrors for
// right-to-left reading (see Canvas.h). Rounded rects keep round corners (also when filled horizontally or
// vertically: the bar shortens).
#include "platform/render/Drawable.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Sprite.h"

namespace rb {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UiImage final : public Graphic, public UiDrawable {
    RB_COMPONENT(UiImage)
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;  // scene key "imageType"
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool raycastTarget = true;
    bool mirrorWithLayout = false;  // flip the picture where the layout mirrors (an arrow)

    void DrawUi(DrawContext& context, const UiNode& node) override;
    bool RaycastTarget() const override { return raycastTarget; }
    void OnEnable() override;   // joins its canvas
    void OnDisable() override;
};

} // namespace rb
