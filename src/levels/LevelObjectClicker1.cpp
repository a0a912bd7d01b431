/*
 * Handles taps on one egg. OnUpdate is a single pass: feedback for the press, a hit test, then
 * either a wrong report or one more count on the right egg. ISCountForEg carries the progress
 * between taps and doubles as the index of the picture to show.
 */
#include "levels/LevelObjectClicker1.h"

#include "core/GameplayHandler.h"
#include "levels/ClickerTap.h"
#include "levels/Level1Handler.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Log.h"
#include "platform/scene/ComponentRegistry.h"

void LevelObjectClicker1::OnUpdate() {
    if (!ClickerTap::Pressed() || ClickerTap::Blocked()) return;
    ClickerTap::Play(&SoundManager::DownPress);
    const glm::vec3 point = ClickerTap::Point();
    ClickerTap::ClickParticle(point);
    if (!ClickerTap::Hits(Owner())) return;

    auto* handler = Level1Handler::Instance.Get();
    rb::GameObject* egg = handler ? ClickerTap::Entry(handler->SelectionObjs, CurrentIbject, "LevelObjectClicker1") : nullptr;
    ClickerTap::Play(&SoundManager::SelectClick);
    ClickerTap::PressPulse(egg, StartingScale, EndingScale);
    auto* flow = GameplayHandler::instance.Get();
    if (CurrentIbject != 0) {
        ClickerTap::Play(&SoundManager::Wrong);
        if (flow) flow->CallingWrongSelection();
        return;
    }
    // From the default -1, the first tap gives 0 and picture Level6Egs[0]; the second gives 1,
    // picture Level6Egs[1] and the report below.
    ++ISCountForEg;
    if (flow && egg) {
        // The scene can set ISCountForEg, so the lower bound matters too: a start of -5 steps to
        // -4, which must not become an index.
        if (ISCountForEg >= 0 && ISCountForEg < int(flow->Level6Egs.size())) {
            if (auto* renderer = egg->GetComponent<rb::SpriteRenderer>())
                renderer->sprite = flow->Level6Egs[size_t(ISCountForEg)];
        } else {
            rb::Log::Error("levels", "[LevelObjectClicker1] no egg picture " + std::to_string(ISCountForEg) +
                                         " in GameplayHandler.Level6Egs");
        }
    }
    // Tested apart from the picture, so a missing egg object or a short Level6Egs does not hold
    // back the report.
    if (ISCountForEg == 1) {
        if (flow) {
            ClickerTap::MarkAt(flow->TickImag, point);
            flow->CallingRightSelection();
        }
        ClickerTap::Play(&SoundManager::Right);
        ClickerTap::Play(&SoundManager::EgeBrake);
        ISCountForEg = 0;
    }
}

void LevelObjectClicker1::Bind(rb::ComponentTypeBuilder<LevelObjectClicker1>& type) {
    type.Field("CurrentIbject", &LevelObjectClicker1::CurrentIbject)
        .Field("StartingScale", &LevelObjectClicker1::StartingScale)
        .Field("EndingScale", &LevelObjectClicker1::EndingScale)
        .Field("ISCountForEg", &LevelObjectClicker1::ISCountForEg);
}
