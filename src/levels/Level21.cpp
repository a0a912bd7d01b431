#include "levels/Level21.h"

#include <algorithm>

#include "core/GameplayHandler.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
// Half the room the button has to move in, in canvas units: its parent's
// rect less its own; none when the layout does not know them yet.
glm::vec2 HalfRoom(const rb::GameObject& button) {
    const rb::GameObject* parent = button.Parent();
    const float scale = rb::Canvas::ScaleOf(button);
    if (!parent || scale <= 0) return {-1, -1};
    const rb::ScreenRect outer = rb::Canvas::ScreenRectOf(*parent);
    const rb::ScreenRect own = rb::Canvas::ScreenRectOf(button);
    if (outer.Empty() || own.Empty()) return {-1, -1};
    return glm::max(glm::vec2(outer.w - own.w, outer.h - own.h) * 0.5f / scale, glm::vec2(0));
}
} // namespace

void Level21::ButtonPressed(rb::GameObject* buton) {
    if (isWin || !buton || !buton->Rect()) return;
    glm::vec2 to(rb::Random::Range(-250.0f, 250.0f), rb::Random::Range(-500.0f, 500.0f));
    const glm::vec2 room = HalfRoom(*buton);
    if (room.x >= 0) to = glm::clamp(to, -room, room);
    buton->Rect()->anchoredPosition = to;
}

void Level21::ButtonPressed(std::string butonPath) {
    rb::GameObject* button = Owner().Find(butonPath);
    if (!button) {
        rb::Log::Error("level21", "[ButtonPressed] no button at '" + butonPath + "'");
        return;
    }
    ButtonPressed(button);
}

void Level21::OnLateUpdate() {
    rb::GameObject* button = RiddleWin.Get();
    const GameplayHandler* handler = GameplayHandler::instance.Get();
    const rb::GameObject* riddle = handler ? handler->ShownRiddle() : nullptr;
    if (!button || !button->Rect() || !riddle) return;
    const rb::ScreenRect over = rb::Canvas::ScreenRectOf(*riddle);
    const float scale = rb::Canvas::ScaleOf(*button);
    if (over.Empty() || scale <= 0) return;
    const glm::vec2 size(over.w / scale, over.h / scale);
    if (button->Rect()->sizeDelta != size) button->Rect()->sizeDelta = size;
    const glm::vec2 centre = rb::Canvas::ScreenRectOf(*button).Center();
    if (glm::distance(centre, over.Center()) > 0.01f)
        button->SetPosition(button->Position() + glm::vec3(over.Center() - centre, 0));
}

void Level21::Win() {
    if (isWin) return;
    isWin = true;
    ShowRight();
    ReportRight();
}

void Level21::Bind(rb::ComponentTypeBuilder<Level21>& type) {
    // A click binding cannot carry an object: the runaway button passes the
    // path of its own element from the level's object.
    BindAnswerFields(type)
        .Field("RiddleWin", &Level21::RiddleWin)
        .Method("ButtonPressed", static_cast<void (Level21::*)(std::string)>(&Level21::ButtonPressed))
        .Method("Win", &Level21::Win);
}
