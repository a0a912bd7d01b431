/*
 * Looks each frame for a tap on its own object and answers it with a mark at the tap point, a face
 * and a report. Identity picks the branch: 0 is right, any other value wrong.
 */
#include "levels/Level4Clicker.h"

#include "core/GameplayHandler.h"
#include "levels/ClickerTap.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

void Level4Clicker::OnUpdate() {
    if (!ClickerTap::Pressed()) return;
    const glm::vec3 point = ClickerTap::Point();
    if (!ClickerTap::Hits(Owner())) return;
    // Without a handler the face still changes, but there is no mark and no report.
    auto* flow = GameplayHandler::instance.Get();
    if (Identity == 0) {
        if (flow) ClickerTap::MarkAt(flow->TickImag, point);
        SetFace(Happy);
        if (flow) flow->CallingRightSelection();
        return;
    }
    if (flow) ClickerTap::MarkAt(flow->WrongSelectionImag, point);
    DealyForWrongSelection();
}

// A routine lets the sad face stay for a second while frames go on. Whether the level is decided
// is asked of GameplayHandler, not of this object, because the right tap lands on another clicker
// that shares the face.
void Level4Clicker::DealyForWrongSelection() {
    StartRoutine(rb::Routine("DealyForWrongSelection")
                     .Do([this] {
                         SetFace(Sad);
                         if (auto* flow = GameplayHandler::instance.Get()) flow->CallingWrongSelection();
                         ClickerTap::Play(&SoundManager::Wrong);
                     })
                     .WaitRealtime(1)
                     .Do([this] {
                         // A win within the second keeps its happy face.
                         if (!GameplayHandler::LevelDecided()) SetFace(NormalCondition);
                     }));
}

// Does nothing when Playyer is empty or has no sprite renderer.
void Level4Clicker::SetFace(const rb::Sprite& face) {
    auto* player = Playyer.Get();
    if (!player) return;
    if (auto* renderer = player->GetComponent<rb::SpriteRenderer>()) renderer->sprite = face;
}

void Level4Clicker::Bind(rb::ComponentTypeBuilder<Level4Clicker>& type) {
    type.Field("Happy", &Level4Clicker::Happy)
        .Field("Sad", &Level4Clicker::Sad)
        .Field("NormalCondition", &Level4Clicker::NormalCondition)
        .Field("Playyer", &Level4Clicker::Playyer)
        .Field("Identity", &Level4Clicker::Identity)
        .Method("DealyForWrongSelection", &Level4Clicker::DealyForWrongSelection);
}
