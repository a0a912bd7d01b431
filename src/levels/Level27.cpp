#include "levels/Level27.h"

#include "core/GameplayHandler.h"
#include "levels/ObjectArg.h"
#include "core/SoundManager.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Time.h"
#include "platform/motion/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/scene/World.h"
#include "platform/scene/ComponentRegistry.h"

void Level27::ButtonPressed(const std::string& tube) { ButtonPressed(ObjectArg(*this, tube)); }

void Level27::SetTubesInteractable(bool on) {
    for (auto& tube : allTubes)
        if (tube)
            if (auto* button = tube->GetComponent<rb::UiButton>()) button->SetInteractable(on);
}

void Level27::ButtonPressed(rb::GameObject* tube) {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->DownPress);
    if (isWin || isPressing || !tube) return;
    rb::World* world = Owner().GetWorld();
    if (isBallSelected) {
        if (tube->ChildCount() > 4 || !ball) return;
        SetTubesInteractable(false);
        ball->SetParent(tube);
        if (world) rb::Canvas::LayoutAll(*world);  // its anchored position, seen from the tube
        const float restY = kBallStep * float(tube->ChildCount() - 1) + kBottomY;
        rb::GameObject* moving = ball.Get();
        rb::Tweens::AnchorPosX(moving, 0, kSpeed)
            .SetSpeedBased()
            .SetEase(rb::Ease::Linear)
            .OnComplete([this, moving, restY] {
                rb::Tweens::AnchorPosY(moving, restY, kSpeed)
                    .SetSpeedBased()
                    .SetEase(rb::Ease::Linear)
                    .OnComplete([this] {
                        ball.Reset();
                        isBallSelected = false;
                        isPressing = false;
                        SetTubesInteractable(true);
                        CheckCondition();
                    });
            });
        return;
    }
    if (tube->ChildCount() == 0) return;
    isPressing = true;
    ball = tube->Child(tube->ChildCount() - 1);
    rb::GameObject* rising = ball.Get();
    rb::Tweens::AnchorPosY(rising, kLiftedY, kSpeed)
        .SetSpeedBased()
        .SetEase(rb::Ease::Linear)
        .OnComplete([this, rising, tube] {
            isBallSelected = true;
            rising->SetParent(tube->Parent());
            if (rb::World* w = Owner().GetWorld()) rb::Canvas::LayoutAll(*w);
            isPressing = false;
        });
}

void Level27::CheckCondition() {
    if (isWin) return;
    for (auto& tube : allTubes) {
        if (!tube) continue;
        const size_t n = tube->ChildCount();
        if (n != 0 && n != 4) return;
        if (n == 4) {
            auto* first = tube->Child(0)->GetComponent<rb::UiImage>();
            for (size_t k = 1; k < 4; ++k) {
                auto* other = tube->Child(k)->GetComponent<rb::UiImage>();
                if (!first || !other || first->color != other->color) return;
            }
        }
    }
    Win();
}

void Level27::Win() {
    if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
    isWin = true;
    timeActive = 1;
}

void Level27::Bind(rb::ComponentTypeBuilder<Level27>& type) {
    BindAnswerFields(type)
        .Field("allTubes", &Level27::allTubes)
        .Field("ball", &Level27::ball)
        .Field("isBallSelected", &Level27::isBallSelected)
        .Field("isPressing", &Level27::isPressing)
        .Method("ButtonPressed", static_cast<void (Level27::*)(const std::string&)>(&Level27::ButtonPressed))
        .Method("CheckCondition", &Level27::CheckCondition)
        .Method("Win", &Level27::Win);
}
