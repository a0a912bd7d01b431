/*
 * Runs one connect-the-points puzzle from its opening fade to the win. OnUpdate polls the pointer:
 * Press starts a stroke, a held pointer drags the free end of the current line, and Release throws
 * the stroke away. Each step to another point enters through AddPointInLineRender, and a dead end
 * through PathEnded. Line names the segment whose last vertex follows the marker, while orgLine
 * keeps the scene's first line. ConnectedPoints is both the stroke's path and the count the win
 * check reads. StopController shuts the pointer out while the timed sequences run.
 */
#include "puzzles/Controller.h"

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Prefab.h"
#include "platform/store/Prefs.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/motion/Tween.h"
#include "platform/scene/World.h"
#include "puzzles/PointProperty.h"
#include "puzzles/PuzzlePointer.h"
#include "puzzles/PuzzlePopup.h"

namespace {

// An empty reference is skipped, so a scene may leave objects such as Hand or FinalObject
// unassigned.
void Show(const rb::Ref<rb::GameObject>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}

// A null object, a null child or a child without a particle system gives nullptr, which PlayChild
// and StopChild take as nothing to do.
rb::ParticleSystem* ParticleOfChild(const rb::GameObject* o, size_t i) {
    rb::GameObject* c = o ? o->Child(i) : nullptr;
    return c ? c->GetComponent<rb::ParticleSystem>() : nullptr;
}

void PlayChild(const rb::GameObject* o, size_t i) {
    if (auto* p = ParticleOfChild(o, i)) p->Play();
}

void StopChild(const rb::GameObject* o, size_t i) {
    if (auto* p = ParticleOfChild(o, i)) p->Stop();
}

PointProperty* PropertyOf(const rb::GameObject* o) { return o ? o->GetComponent<PointProperty>() : nullptr; }

// Tweens to the absolute rest scale, so calling it repeatedly on one point cannot add up to a
// change of size.
void RestScale(rb::GameObject* point) {
    if (point) rb::Tweens::Scale(point, Controller::kPointScale, 0.13f);
}

} // namespace

// The controller created last is the one published.
void Controller::OnCreate() { instance = this; }

void Controller::OnDestroy() {
    // Clears the reference only if it still names this controller, so a newer one that has already
    // registered stays published.
    if (instance.Get() == this) instance = nullptr;
}

// Reads the preference on each call, so the answer changes within a level as soon as the stored
// value does.
bool Controller::TutorialCondition() const {
    return ItsTutorial && rb::Prefs::Current().GetInt(keys::Tutor) == 0;
}

void Controller::OnStart() {
    auto& prefs = rb::Prefs::Current();
    if (!prefs.HasKey(keys::Tutor)) prefs.SetInt(keys::Tutor, 0);
    // Must be saved before the first step: AddPointInLineRender points Line at each new segment,
    // and Release needs the way back to the first one.
    orgLine = Line;
    CollectedLine.push_back(Line);
    PuzzlePopup::PulseConfirm(WatchADPOpUp.Get());
    FlashAllReadyRuning = false;
    IsDraging = false;
    if (UseStartingAnimation) StartingAnimation();
}

// Hides the start sprites, waits 0.7 s, starts their 1 s fade and gives the pointer back after a
// further 1 s, so input opens 1.7 s after the start. Both waits count real time.
void Controller::StartingAnimation() {
    StartRoutine(rb::Routine("StartingAnimation")
                     .Do([this] {
                         StopController = true;
                         for (auto& s : StartSprites)
                             if (auto* sprite = s.Get()) sprite->SetAlpha(0);
                     })
                     .WaitRealtime(0.7)
                     .Do([this] {
                         for (auto& s : StartSprites)
                             if (auto* sprite = s.Get()) rb::Tweens::Fade(sprite, 1, 1);
                         if (TutorialCondition())
                             if (auto* t = Tut1.Get()) rb::Tweens::Fade(t, 1, 1);
                     })
                     .WaitRealtime(1)
                     .Do([this] {
                         if (TutorialCondition()) Show(Hand, true);
                         StopController = false;
                     }));
}

void Controller::OnUpdate() {
    // A stroke over N edges visits N + 1 points, the start included: with TotalPoints = 3 the win
    // needs four entries. ConnectedPoints stays filled for the win sequence, so onetime is what
    // keeps this block from running again every frame.
    if (int(ConnectedPoints.size()) >= TotalPoints + 1 && !onetime) {
        StopController = true;
        if (TutorialCondition()) {
            if (auto* t = Tut1.Get()) rb::Tweens::Fade(t, 0, 0.2f);
            Show(Hand, false);
        }
        WinSequence();
        MarkerOff();
        onetime = true;
    }
    // Once the win has set StopController, lifting the finger no longer reaches Release, which
    // would erase the finished figure.
    if (StopController) return;
    const rb::PressRecord& press = PuzzlePointer::Press();
    // Runs before the held check, so a press that finds a point can start dragging in the same
    // frame. IsDraging keeps a second press from starting another stroke over the current one.
    if (press.down && !IsDraging) Press();
    if (press.held && CurrentPoint) {
        IsDraging = true;
        if (auto* marker = EndPointCircle.Get()) {
            glm::vec3 p = PuzzlePointer::WorldPoint();
            // Flattens the pointer's world position to z = 0; the line's end copies the marker, so
            // both stay in that plane.
            p.z = 0;
            marker->SetPosition(p);
        }
        SetLastPostionLineRender(EndPointCircle.Get());
    }
    if (press.up && CurrentPoint) Release();
}

void Controller::Press() {
    if (!PuzzlePointer::Free()) return;
    const glm::vec3 at = PuzzlePointer::WorldPoint();
    // Only colliders on PointsMask count. A press that hits none returns before any state changes,
    // so CurrentPoint stays null and OnUpdate neither drags nor releases.
    rb::Collider2D* hit = rb::Physics2D::OverlapPoint({at.x, at.y}, PointsMask.Value(rb::World::Current()));
    if (!hit) return;
    rb::GameObject* point = &hit->Owner();
    CurrentPoint = point;
    if (TutorialCondition()) Show(Hand, false);
    if (auto* marker = EndPointCircle.Get()) {
        if (auto* sprite = marker->GetComponent<rb::SpriteRenderer>()) {
            // A fade-out from MarkerOff may still be running and would work against this fade-in.
            rb::Tweens::Kill(sprite);
            // The callback holds a reference and looks it up again, since the marker may be gone
            // when the fade completes.
            rb::Ref<rb::GameObject> m = marker;
            rb::Tweens::Fade(sprite, 1, 0.2f).OnComplete([m] {
                auto* mk = m.Get();
                if (!mk) return;
                PlayChild(mk, 0);
                if (auto* glow = mk->Child(1)) glow->SetActive(true);
            });
        }
    }
    PlayChild(point, 0);
    if (auto* p = PropertyOf(point)) {
        p->PointConnectable = false;
        p->ActiveAll();
    }
    // Both ends start on the pressed point, a line of no length; the last vertex then follows the
    // marker.
    if (auto* line = Line.Get()) {
        if (line->PositionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, point->Position());
        line->SetPosition(line->PositionCount() - 1, point->Position());
    }
    // The start is an entry of its own, which is the extra 1 in the win check.
    ConnectedPoints.push_back(point);
    RestScale(point);
    // Switched on after the ends are placed, so an earlier stroke's position is not drawn.
    if (auto* line = Line.Get()) line->SetEnabled(true);
}

// Undoes a stroke in an order that matters: effects and points are reset while CurrentPoint and
// ConnectedPoints still name them, and the references are cleared last.
void Controller::Release() {
    rb::GameObject* current = CurrentPoint.Get();
    RestScale(current);
    IsDraging = false;
    // Needs CurrentPoint still set, because it also stops that point's particle effect.
    MarkerOff();
    if (!ConnectedPoints.empty()) SetLastPostionLineRender(ConnectedPoints.back().Get());
    if (auto* p = PropertyOf(current)) p->ResetAll();
    for (auto& o : ConnectedPoints)
        if (auto* p = PropertyOf(o.Get())) p->ResetAll();
    for (auto& o : TEmpCollectedLine)
        if (auto* segment = o.Get()) rb::World::Current().Destroy(segment);
    // Goes back to the scene's line before the reset below, which would otherwise work on a
    // segment just handed to Destroy.
    Line = orgLine;
    if (TutorialCondition()) Show(Hand, true);
    if (auto* line = Line.Get()) {
        if (line->PositionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, glm::vec3(0));
        line->SetPosition(1, glm::vec3(0));
        line->SetEnabled(false);
    }
    CollectedLine.clear();
    TEmpCollectedLine.clear();
    ConnectedPoints.clear();
    CurrentPoint = nullptr;
}

void Controller::MarkerOff() {
    if (auto* marker = EndPointCircle.Get()) {
        if (auto* glow = marker->Child(1)) glow->SetActive(false);
        if (auto* sprite = marker->GetComponent<rb::SpriteRenderer>()) {
            // Ends a fade-in left over from Press before the fade-out starts on the same sprite.
            rb::Tweens::Kill(sprite);
            StopChild(marker, 0);
            rb::Tweens::Fade(sprite, 0, 0.2f);
        } else {
            StopChild(marker, 0);
        }
    }
    // Without a current point this does nothing, so MarkerOff may be called when no stroke is
    // active.
    StopChild(CurrentPoint.Get(), 0);
}

void Controller::SetLastPostionLineRender(const rb::GameObject* Pos) {
    auto* line = Line.Get();
    // With no vertices the last index below would be invalid, so an empty line is left alone.
    if (!line || !Pos || line->PositionCount() == 0) return;
    line->SetPosition(line->PositionCount() - 1, Pos->Position());
}

// Takes one step of the stroke: closes the previous point, pins the current segment's end to
// PointAdd, then opens a new segment there and makes PointAdd the current point. Without a current
// point there is no stroke to extend, and the call is ignored.
void Controller::AddPointInLineRender(rb::GameObject* PointAdd) {
    rb::GameObject* previous = CurrentPoint.Get();
    if (!PointAdd || !previous) return;
    if (auto* hit = HitParticles.Get()) {
        hit->Owner().SetPosition(PointAdd->Position());
        hit->Play();
    }
    if (auto* p = PropertyOf(previous)) {
        p->CloseAll();
        p->BlockPath(PointAdd);
    }
    StopChild(previous, 0);
    RestScale(previous);
    ConnectedPoints.push_back(PointAdd);
    // Has to come before Line is reassigned below, as it fixes the end of the segment just
    // finished.
    SetLastPostionLineRender(PointAdd);
    // With TotalPoints = 3, the press gives one entry and the steps give 2, 3 and 4; the last
    // returns here, so no loose segment hangs from the final point.
    if (int(ConnectedPoints.size()) >= TotalPoints + 1) return;  // complete: the win check takes over

    if (auto* prefab = LinePrefab.Get()) {
        rb::GameObject* copy = rb::Instantiate(*prefab, &Owner());
        if (copy) {
            copy->SetPosition(Owner().Position());
            copy->SetRotation(glm::quat(1, 0, 0, 0));
            copy->SetActive(true);
            // Recorded so that Release can destroy the copy; the scene's own line is not in this
            // list.
            TEmpCollectedLine.push_back(copy);
            if (auto* line = copy->GetComponent<rb::LineRenderer>()) {
                if (line->PositionCount() < 2) line->SetPositionCount(2);
                // Starts with no length at the reached point, as the first line does in Press.
                line->SetPosition(0, PointAdd->Position());
                line->SetPosition(line->PositionCount() - 1, PointAdd->Position());
                line->SetEnabled(true);
                // From here on the drag moves the new segment, and the finished one keeps its end.
                Line = line;
                CollectedLine.push_back(line);
            }
        }
    }
    CurrentPoint = PointAdd;
    RestScale(PointAdd);
    PlayChild(PointAdd, 0);
    if (auto* p = PropertyOf(PointAdd)) {
        p->PointConnectable = false;
        // The counterpart of the BlockPath call on the previous point: together they use up the
        // edge from both ends.
        p->BlockPath(previous);
        p->ActiveAll();
    }
}

void Controller::PathEnded() {
    c1.ApplyTo(Line.Get());
    c1.ApplyTo(orgLine.Get());
    Show(Hints, false);
    Flash2(0.1f);
    // Stays set after a dead end; within this class only the last step of StartingAnimation clears
    // it.
    StopController = true;
    IsDraging = false;
    MarkerOff();
    // The loose end was following the marker; this draws it back to the last point reached.
    if (!ConnectedPoints.empty()) SetLastPostionLineRender(ConnectedPoints.back().Get());
    if (auto* p = PropertyOf(CurrentPoint.Get())) p->CloseAll();
    // Empties the path without running Release, so the drawn segments remain while the win count
    // starts from nothing.
    ConnectedPoints.clear();
    CurrentPoint = nullptr;
}

void Controller::Flash(float sec) {
    // A call during a flash is dropped, so the hide step of the first cannot cut a second one
    // short.
    if (FlashAllReadyRuning) return;
    StartRoutine(rb::Routine("Flash")
                     .Do([this] {
                         FlashAllReadyRuning = true;
                         Show(FlastEffect, true);
                     })
                     .WaitRealtime(sec)
                     .Do([this] {
                         Show(FlastEffect, false);
                         FlashAllReadyRuning = false;
                     }));
}

void Controller::Flash2(float sec) {
    // Has its own flag, so a red flash can start while a white one is still showing.
    if (FlashAllReadyRuning2) return;
    StartRoutine(rb::Routine("Flash2")
                     .Do([this] {
                         FlashAllReadyRuning2 = true;
                         Show(FlastEffectRed, true);
                     })
                     .WaitRealtime(sec)
                     .Do([this] {
                         Show(FlastEffectRed, false);
                         FlashAllReadyRuning2 = false;
                     }));
}

void Controller::LinesTake(const LineGradient& gradient) {
    for (auto& l : CollectedLine) gradient.ApplyTo(l.Get());
}

// Three steps at 0, 0.3 and 0.6 s: the stage switch, the fading of the points with the recolouring
// of the lines, then the final item and the report.
void Controller::WinSequence() {
    StartRoutine(rb::Routine("WinSequence")
                     .Do([this] {
                         // Leaves this step only; the routine still goes on to the wait and the
                         // later steps.
                         if (!iSlEVEL9) return;
                         Show(PREV, false);
                         Show(Next, true);
                         // Tested before level13, so with both flags set FinalObjectForlevel13 is
                         // not shown.
                         if (level99) {
                             if (auto* flow = GameplayHandler::instance.Get()) flow->CallingRightSelection();
                         } else if (level13) {
                             Show(FinalObjectForlevel13, true);
                             if (auto* flow = GameplayHandler::instance.Get()) flow->CallingRightSelection();
                         }
                         Show(FinalObject, true);
                     })
                     .Wait(0.3)
                     .Do([this] {
                         Show(Hints, false);
                         // Runs as a routine of its own beside this one and reads ConnectedPoints
                         // as it goes, so the list must stay filled after this step.
                         PointChime();
                         for (auto& o : ConnectedPoints) {
                             rb::GameObject* point = o.Get();
                             if (!point) continue;
                             if (auto* sprite = point->GetComponent<rb::SpriteRenderer>())
                                 rb::Tweens::Fade(sprite, 0, 0.2f);
                             if (auto* c = point->Child(0)) c->SetActive(false);
                         }
                         MarkerOff();
                         if (!ConnectedPoints.empty()) SetLastPostionLineRender(ConnectedPoints.back().Get());
                         LinesTake(c1);
                         // Line and orgLine are coloured separately because CollectedLine may lack
                         // the first line: Release empties that list.
                         c1.ApplyTo(Line.Get());
                         c1.ApplyTo(orgLine.Get());
                         if (auto* flow = GameplayHandler::instance.Get()) flow->OFF();
                     })
                     .Wait(0.3)
                     .Do([this] {
                         if (auto* w = Winparticles.Get()) w->Play();
                         Show(FinalItem, true);
                         if (auto* flow = GameplayHandler::instance.Get()) flow->CallingRightSelection();
                     }));
}

// Chimes the points in stroke order with a random 0.1 to 0.15 s between them; four points have
// three pauses, about 0.3 to 0.45 s in all.
void Controller::PointChime() {
    // The counter is shared because each step's lambda holds its own copy of the captures, and all
    // must see the same index.
    auto next = std::make_shared<size_t>(0);
    StartRoutine(rb::Routine("PointChime")
                     .BreakIf([this, next] { return *next >= ConnectedPoints.size(); })
                     .Do([this, next] {
                         rb::GameObject* point = ConnectedPoints[*next].Get();
                         *next += 1;
                         // The index has already moved on, so a destroyed point is passed over and
                         // the loop cannot stick on it.
                         if (!point) return;
                         PlayChild(point, 1);
                         if (auto* sound = point->GetComponent<rb::AudioSource>()) {
                             sound->pitch = rb::Random::Range(1.0f, 1.1f);
                             sound->Play();
                         }
                     })
                     .BreakIf([this, next] { return *next >= ConnectedPoints.size(); })
                     .WaitFor([] { return double(rb::Random::Range(0.1f, 0.15f)); }, true)
                     .Loop());
}

// Clears the puzzle from view for a popup; FadeInSp is its counterpart and puts c2 on the lines.
void Controller::FadeOutSp() {
    if (TutorialCondition()) {
        if (auto* t = Tut1.Get()) t->Owner().SetActive(false);
        Show(Hand, false);
    }
    Show(Hints, false);
    LinesTake(c1);
    // Unscaled, because Open_WatchPopUP sets the time scale to 0 right after this call and a
    // scaled fade would stand still.
    for (auto& s : StartSprites)
        if (auto* sprite = s.Get()) rb::Tweens::Fade(sprite, 0, 0.2f).SetUnscaled();
}

void Controller::FadeInSp() {
    if (TutorialCondition()) {
        if (auto* t = Tut1.Get()) t->Owner().SetActive(true);
        Show(Hand, true);
    }
    // Activates the parent object, without which the children SHowHInt reveals would not be
    // visible.
    Show(Hints, true);
    LinesTake(c2);
    for (auto& s : StartSprites)
        if (auto* sprite = s.Get()) rb::Tweens::Fade(sprite, 1, 0.2f).SetUnscaled();
}

void Controller::GetReward() {
    // Waits for the end of the frame, so the reveal starts after that frame's updates.
    StartRoutine(rb::Routine("GetReward").WaitEndOfFrame().Do([this] { SHowHInt(); }));
}

void Controller::SHowHInt() {
    FadeInSp();
    if (auto* button = HintBtn.Get(); button && button->Rect()) rb::Tweens::AnchorPosY(button, -200, 0.2f);
    rb::GameObject* hints = Hints.Get();
    if (!hints) return;
    auto next = std::make_shared<size_t>(0);
    // The reveal outlives this call, so it keeps a reference; if Hints is destroyed, the check
    // below ends the loop.
    rb::Ref<rb::GameObject> parent = hints;
    StartRoutine(rb::Routine("RevealHints")
                     .Do([parent, next] {
                         rb::GameObject* h = parent.Get();
                         rb::GameObject* mark = h ? h->Child(*next) : nullptr;
                         *next += 1;
                         if (!mark) return;
                         mark->SetActive(true);
                         rb::Ref<rb::GameObject> m = mark;
                         // Grows to 2 and shrinks to 1, 0.2 s each. That 0.4 s is longer than the
                         // 0.3 s between marks, so the next one starts while this one is still
                         // shrinking.
                         rb::Tweens::Scale(mark, glm::vec3(2, 2, 0), 0.2f).SetUnscaled().OnComplete([m] {
                             if (auto* mk = m.Get()) rb::Tweens::Scale(mk, glm::vec3(1, 1, 0), 0.2f).SetUnscaled();
                         });
                     })
                     .BreakIf([parent, next] {
                         // Checked after the reveal: with three children the marks appear at 0,
                         // 0.3 and 0.6 s, and the loop ends without a last wait. An empty Hints
                         // gets one pass, in which the null check on the mark returns.
                         rb::GameObject* h = parent.Get();
                         return !h || *next >= h->ChildCount();
                     })
                     .WaitRealtime(0.3)
                     .Loop());
}

void Controller::Open_WatchPopUP(int) {
    FadeOutSp();
    // Stops game time while the popup is open; Close_WatchPopUp and FailedTogetReward both set it
    // back to 1.
    rb::Time::SetScale(0);
    PuzzlePopup::Open(WatchADPOpUp.Get());
}

void Controller::Close_WatchPopUp() {
    FadeInSp();
    rb::Time::SetScale(1);
    PuzzlePopup::Close(WatchADPOpUp.Get());
}

// The warning opens, stays 1.5 s of real time and closes again.
void Controller::FailedTogetReward() {
    Show(WatchADPOpUp, false);
    FadeInSp();
    rb::Time::SetScale(1);
    PuzzlePopup::Open(WarrningPop.Get());
    // The closing step captures the popup's reference and nothing of the controller's.
    rb::Ref<rb::GameObject> w = WarrningPop;
    StartRoutine(rb::Routine("WarningPopup").WaitRealtime(1.5).Do([w] { PuzzlePopup::Close(w.Get()); }));
}

void Controller::Bind(rb::ComponentTypeBuilder<Controller>& type) {
    using C = Controller;
    // The strings are the names scene data uses, so renaming a member must leave its string as it
    // is. State built during play, such as ConnectedPoints and orgLine, is not bound.
    type.Field("PointsMask", &C::PointsMask)
        .Field("Line", &C::Line)
        .Field("EndPointCircle", &C::EndPointCircle)
        .Field("TotalPoints", &C::TotalPoints)
        .Field("Level", &C::Level)
        .Field("HitParticles", &C::HitParticles)
        .Field("c1", &C::c1)
        .Field("c2", &C::c2)
        .Field("UseStartingAnimation", &C::UseStartingAnimation)
        .Field("StartSprites", &C::StartSprites)
        .Field("FlastEffect", &C::FlastEffect)
        .Field("FlastEffectRed", &C::FlastEffectRed)
        .Field("HintBtn", &C::HintBtn)
        .Field("WatchADPOpUp", &C::WatchADPOpUp)
        .Field("WarrningPop", &C::WarrningPop)
        .Field("Hints", &C::Hints)
        .Field("Winparticles", &C::Winparticles)
        .Field("FinalItem", &C::FinalItem)
        .Field("LinePrefab", &C::LinePrefab)
        .Field("ItsTutorial", &C::ItsTutorial)
        .Field("Tut1", &C::Tut1)
        .Field("Hand", &C::Hand)
        .Field("iSlEVEL9", &C::iSlEVEL9)
        .Field("PREV", &C::PREV)
        .Field("Next", &C::Next)
        .Field("FinalObject", &C::FinalObject)
        .Field("FinalObjectForlevel13", &C::FinalObjectForlevel13)
        .Field("level13", &C::level13)
        .Field("level99", &C::level99)
        .Method("StartingAnimation", &C::StartingAnimation)
        .Method("GetReward", &C::GetReward)
        .Method("Open_WatchPopUP", &C::Open_WatchPopUP)
        .Method("Close_WatchPopUp", &C::Close_WatchPopUp)
        .Method("FailedTogetReward", &C::FailedTogetReward)
        .Method("YesWantToWAtchAD", &C::YesWantToWAtchAD);
}
