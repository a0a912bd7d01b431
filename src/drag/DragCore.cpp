/*
 * Carries a press through drag and release for the draggable objects, calling the members' hooks
 * at fixed points, and supplies the steps their drop tests are built from. The press stores the
 * grab offset and the pick-up point; the drag uses the first, and TweenBack the second. Pulses and
 * return slides run on as tweens after the release has returned, so the reach check waits for them
 * in a routine.
 */
#include "drag/DragCore.h"

#include "core/FingerReach.h"
#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "core/SoundManager.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/UiEvents.h"

glm::vec3 DragCore::PointerWorldPoint() { return rb::PointerDispatch::Press().world; }

bool DragCore::InputBlocked() const { return style_.gated && GameManager::Instance().Tapped; }

void DragCore::OnPointerDown() {
    if (InputBlocked()) return;
    if (style_.pressSound) PlayDownPress();
    OnPicked();
    if (style_.sortingLayers) SetSortingLayer("Drag");
    isDragging = true;
    glm::vec3 own = Owner().Position();
    // Keeps the grabbed point under the pointer: an object at x 3 gripped at 2.5 has offset 0.5,
    // so moving the pointer to 4 puts it at 4.5.
    offset = own - GetMouseWorldPosition();
    initialPosition = own;
    StartPulse();
}

void DragCore::OnPointerDrag() {
    if (InputBlocked()) return;
    // A drag whose press was refused has no fresh offset, so it must not move the object.
    if (!isDragging) return;
    glm::vec3 pointer = GetMouseWorldPosition();
    glm::vec3 own = Owner().Position();
    Owner().SetPosition({pointer.x + offset.x, pointer.y + offset.y, own.z});
}

void DragCore::OnPointerUp() {
    if (InputBlocked()) return;
    isDragging = false;
    OnLetGo();
    bool ownPulse = DropTest();
    if (style_.sortingLayers) SetSortingLayer("Default");
    if (!ownPulse) StartPulse();
    AfterDrop();
    // Comes last so that the wait also covers tweens started by the drop test, the pulse and
    // AfterDrop.
    KeepInReach();
}

bool DragCore::InReach() const { return FingerReach::Reaches(Owner()); }

void DragCore::KeepInReach() {
    // Judged where the object lies right after the drop; if it can be pressed there, no routine is
    // started.
    if (InReach()) return;
    double settled = 0;
    StartRoutine(rb::Routine("KeepInReach")
                     .WaitUntil([this, settled]() mutable {
                         // The lambda owns its copy of settled, which adds up from poll to poll: a
                         // 1 s slide ends the wait after about 1 s, and a longer tween is cut off
                         // at 2 s.
                         settled += rb::Time::Delta();
                         return !rb::Tweens::IsTweening(&Owner()) || settled >= kSettleSeconds;
                     })
                     .Do([this] {
                         // Tested afresh, because during the wait the object may have been picked
                         // up again, switched off or brought back into reach.
                         const auto* box = Box();
                         if (isDragging || !box || !box->IsActiveAndEnabled() || InReach()) return;
                         TweenBack(0.3f);
                     }));
}

void DragCore::StartPulse() {
    rb::Ref<rb::GameObject> self = &Owner();
    // Copied now so that the second half of the pulse needs the game object but not this
    // component.
    float rest = StaringScale;
    rb::Tweens::Scale(&Owner(), glm::vec3(EndingScale), kPulseHalf).OnComplete([self, rest] {
        if (auto* o = self.Get()) rb::Tweens::Scale(o, glm::vec3(rest), kPulseHalf);
    });
}

std::vector<rb::Collider2D*> DragCore::DropOverlaps() const {
    glm::vec3 centre = Owner().Position();
    glm::vec3 size = Owner().LocalScale();
    std::vector<rb::Collider2D*> out;
    // The query can also return the object's own collider, which must not count as something it
    // was dropped on.
    for (rb::Collider2D* hit : rb::Physics2D::OverlapBoxAll({centre.x, centre.y}, {size.x, size.y}, 0))
        if (hit && &hit->Owner() != &Owner()) out.push_back(hit);
    return out;
}

rb::GameObject* DragCore::FirstRightTarget(const std::vector<rb::Collider2D*>& hits) const {
    for (rb::Collider2D* hit : hits)
        if (hit->Owner().CompareTag(ObjIdentity)) return &hit->Owner();
    return nullptr;
}

void DragCore::TweenBack(float seconds) { rb::Tweens::Move(&Owner(), initialPosition, seconds); }

void DragCore::SnapOnto(rb::GameObject& target) {
    Owner().SetPosition(target.Position());
    // With its box off the object also drops out of the reach check, so KeepInReach does not pull
    // it away from the target.
    DisableBox(Owner());
}

// True only on the exact hit, so drops past the goal do not win again. From 4 with step 2, a goal
// of 6 gives true; a goal of 5 is skipped over.
bool DragCore::Count(int& counter, int step, int goal) {
    counter += step;
    return counter == goal;
}

void DragCore::Celebrate(rb::ParticleSystem* effect) {
    // The clip does not depend on the effect, which callers may pass as null.
    PlayLevelCompleteClip();
    PlaceEffect(effect, Owner().Position(), true);
}

void DragCore::HideInto(rb::GameObject& target, float seconds) {
    SetTint(target, {1, 1, 1, 1});
    SetTint(Owner(), {0, 0, 0, 0});
    DisableBox(Owner());
    DisableBox(target);
    rb::Tweens::Scale(&Owner(), glm::vec3(0), seconds);
}

void DragCore::SetSortingLayer(std::string_view layer) {
    if (auto* r = Renderer()) r->sortingLayer = std::string(layer);
}

rb::SpriteRenderer* DragCore::Renderer() const { return Owner().GetComponent<rb::SpriteRenderer>(); }
rb::BoxCollider2D* DragCore::Box() const { return Owner().GetComponent<rb::BoxCollider2D>(); }

void DragCore::PlayDownPress() {
    if (auto* s = SoundManager::instance.Get()) s->PlayEffect(s->DownPress);
}

void DragCore::PlayLevelCompleteClip() {
    if (auto* s = SoundManager::instance.Get()) s->PlayRandom(s->LevelComplete);
}

void DragCore::PlaceEffect(rb::ParticleSystem* effect, glm::vec3 at, bool play) {
    if (!effect) return;
    effect->Owner().SetPosition(at);
    if (play) effect->Play();
}

void DragCore::PlaceTick(glm::vec3 at) {
    auto* gh = GameplayHandler::instance.Get();
    if (!gh) return;
    if (auto* tick = gh->TickImag.Get()) tick->SetPosition({at.x, at.y, 0});
}

void DragCore::ShowTick(bool on) {
    auto* gh = GameplayHandler::instance.Get();
    if (auto* tick = gh ? gh->TickImag.Get() : nullptr) tick->SetActive(on);
}

void DragCore::SetTint(rb::GameObject& object, glm::vec4 color) {
    if (auto* r = object.GetComponent<rb::SpriteRenderer>()) r->color = color;
}

void DragCore::DisableBox(rb::GameObject& object) {
    if (auto* box = object.GetComponent<rb::BoxCollider2D>()) box->SetEnabled(false);
}
