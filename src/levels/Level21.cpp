#include "levels/Level21.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/TextShaping.h"
#include "platform/ui/LocalizedText.h"
#include "platform/scene/World.h"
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

void Level21::Win() {
    if (isWin) return;
    isWin = true;
    ShowRight();
    ReportRight();
}

rb::UiText* Level21::ShownRiddle() {
    // Asked every frame: the scene is searched only when the riddle found
    // before is gone or hidden.
    if (rb::GameObject* found = riddle_.Get(); found && found->ActiveInHierarchy())
        if (auto* text = found->GetComponent<rb::UiText>()) return text;
    riddle_.Reset();
    const rb::World* world = Owner().GetWorld();
    if (!world) return nullptr;
    for (rb::LocalizedText* localized : world->FindObjectsOfType<rb::LocalizedText>())
        if (localized->key == RiddleKey && localized->Owner().ActiveInHierarchy())
            if (auto* text = localized->Owner().GetComponent<rb::UiText>()) {
                riddle_ = &localized->Owner();
                return text;
            }
    return nullptr;
}

rb::ScreenRect Level21::WordRect() {
    rb::UiText* riddle = ShownRiddle();
    if (!riddle) return {};
    const std::string word = Word ? Word->Text() : std::string();
    const rb::ScreenRect riddleRect = rb::Canvas::ScreenRectOf(riddle->Owner());
    if (riddle->Text() == laidText_ && word == laidWord_ && riddleRect == laidRiddle_) return wordRect_;
    laidText_ = riddle->Text();
    laidWord_ = word;
    laidRiddle_ = riddleRect;
    wordRect_ = {};
    const auto [begin, end] = rb::FindWord(laidText_, word);
    if (begin != std::string::npos) {
        const std::vector<rb::ScreenRect> boxes = riddle->ScreenRectsOf(begin, end);
        if (!boxes.empty()) wordRect_ = boxes.front();
    }
    if (wordRect_.Empty() && !laidText_.empty()) {
        if (!loggedMissing_)
            rb::Log::Error("level21", "[" + RiddleKey + "] the riddle '" + laidText_ + "' does not show the word '" +
                                          word + "'; the whole riddle wins");
        loggedMissing_ = true;
        wordRect_ = riddleRect;
    }
    return wordRect_;
}

void Level21::PlaceOver(const rb::ScreenRect& rect) {
    rb::GameObject* hotspot = RiddleWin.Get();
    if (!hotspot || !hotspot->HasRect() || !hotspot->Parent()) return;
    const std::optional<rb::UiNode> parent = rb::Canvas::NodeOf(*hotspot->Parent());
    const float scale = rb::Canvas::ScaleOf(*hotspot);
    if (!parent || scale <= 0) return;
    // The word's centre in the parent's units (from its pivot), less the anchor's place there.
    const glm::vec4 local = glm::inverse(parent->toScreen) * glm::vec4(rect.Center(), 0, 1);
    const glm::vec2 anchor = (parent->rectMin + parent->rectMax) * 0.5f;
    rb::RectTransform want = *std::as_const(*hotspot).Rect();
    want.anchorMin = want.anchorMax = want.pivot = {0.5f, 0.5f};
    want.anchoredPosition = glm::vec2(local) - anchor;
    want.sizeDelta = rect.Empty() ? glm::vec2(0) : glm::vec2(rect.w, rect.h) / scale;
    // Written only when it moved: an unchanged rect leaves the canvas still.
    if (!(*std::as_const(*hotspot).Rect() == want)) *hotspot->Rect() = want;
}

void Level21::OnUpdate() {
    AnswerButtonLevel::OnUpdate();
    if (RiddleWin) PlaceOver(WordRect());
}

void Level21::Bind(rb::ComponentTypeBuilder<Level21>& type) {
    // A click binding cannot carry an object: the runaway button passes the
    // path of its own element from the level's object.
    BindAnswerFields(type)
        .Field("RiddleKey", &Level21::RiddleKey)
        .Field("Word", &Level21::Word)
        .Field("RiddleWin", &Level21::RiddleWin)
        .Method("ButtonPressed", static_cast<void (Level21::*)(std::string)>(&Level21::ButtonPressed))
        .Method("Win", &Level21::Win);
}
