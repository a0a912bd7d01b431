#include "platform/ui/UiScroll.h"

#include <algorithm>

#include "platform/render/Canvas.h"

namespace rb {
namespace {

// The move along one axis that keeps the content over the viewport: `pos`
// and `size` are the content's low edge and length, `viewPos`/`viewSize` the
// viewport's. `startHigh` aligns short content with the high edge (the top).
float ClampMove(float pos, float size, float viewPos, float viewSize, float move, bool startHigh) {
    float target = pos + move;
    if (size > viewSize) target = std::clamp(target, viewPos + viewSize - size, viewPos);
    else target = startHigh ? viewPos + viewSize - size : viewPos;
    return target - pos;
}

float Normalized(float pos, float size, float viewPos, float viewSize) {
    if (size <= viewSize) return 0;
    return std::clamp((viewPos - pos) / (size - viewSize), 0.f, 1.f);
}

} // namespace

bool UiScroll::Rects(ScreenRect& contentRect, ScreenRect& viewRect, float& scale) const {
    GameObject* c = content.Get();
    if (!c || !c->HasRect()) return false;
    const GameObject& view = viewport ? *viewport.Get() : Owner();
    contentRect = Canvas::ScreenRectOf(*c);
    viewRect = Canvas::ScreenRectOf(view);
    scale = Canvas::ScaleOf(*c);
    return !contentRect.Empty() && !viewRect.Empty() && scale > 0;
}

void UiScroll::MoveContent(glm::vec2 screenDelta, float scale) {
    if (screenDelta == glm::vec2(0, 0)) return;
    glm::vec2 move = screenDelta / scale;
    // An anchored x counts from the other side where the layout mirrors.
    if (const std::optional<UiNode> node = Canvas::NodeOf(*content.Get()); node && node->mirrored) move.x = -move.x;
    content->Rect()->anchoredPosition += move;
}

void UiScroll::ScrollBy(glm::vec2 screenDelta) {
    ScreenRect c, v;
    float scale = 1;
    if (!Rects(c, v, scale)) return;
    glm::vec2 move{0, 0};
    if (horizontal) move.x = ClampMove(c.x, c.w, v.x, v.w, screenDelta.x, false);
    if (vertical) move.y = ClampMove(c.y, c.h, v.y, v.h, screenDelta.y, true);
    MoveContent(move, scale);
}

void UiScroll::OnUiScroll(const UiPointerEvent& e) {
    float step = e.wheel * scrollSensitivity * kWheelStep * Canvas::ScaleOf(Owner());
    // Turning the wheel away from the player goes back towards the start:
    // the top of a vertical list, the left of a horizontal one.
    if (vertical) ScrollBy({0, -step});
    else if (horizontal) ScrollBy({step, 0});
}

glm::vec2 UiScroll::NormalizedPosition() const {
    ScreenRect c, v;
    float scale = 1;
    if (!Rects(c, v, scale)) return {0, 0};
    return {Normalized(c.x, c.w, v.x, v.w), Normalized(c.y, c.h, v.y, v.h)};
}

void UiScroll::SetNormalizedPosition(glm::vec2 position) {
    ScreenRect c, v;
    float scale = 1;
    if (!Rects(c, v, scale)) return;
    position = glm::clamp(position, glm::vec2(0), glm::vec2(1));
    glm::vec2 move{0, 0};
    if (c.w > v.w) move.x = (v.x - position.x * (c.w - v.w)) - c.x;
    if (c.h > v.h) move.y = (v.y - position.y * (c.h - v.h)) - c.y;
    MoveContent(move, scale);
}

void UiScroll::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({HorizontalNormalizedPosition(), y}); }
void UiScroll::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, VerticalNormalizedPosition()}); }

} // namespace rb
