/*
 * Turns a held pointer into a list of distinct cells, GetSHape, and compares it with the accepted
 * shapes after each new cell. StopController splits OnUpdate in two: while it is false swipes are
 * read, and while it is true a swipe left in GetSHape starts the ending, unless onec or failed_
 * forbids it. Cells and their overlays are separate objects paired by name, so the names within
 * each list must be distinct. The popup methods fade the puzzle out and set the time scale to 0,
 * then undo both, while waits and unscaled fades keep running.
 */
#include "puzzles/Controller2.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/motion/Tween.h"
#include "platform/scene/World.h"
#include "puzzles/PuzzlePointer.h"
#include "puzzles/PuzzlePopup.h"

namespace {

void Show(const rb::Ref<rb::GameObject>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}

// Unscaled, so the fade still runs while Open_WatchPopUP holds the time scale at 0. Null entries
// are skipped.
void FadeAll(std::vector<rb::Ref<rb::SpriteRenderer>>& sprites, float alpha, float seconds) {
    for (auto& s : sprites)
        if (auto* sprite = s.Get()) rb::Tweens::Fade(sprite, alpha, seconds).SetUnscaled();
}

// Compares names, not identity, because a cell and its overlay are different objects. A null on
// either side gives false, so two empty references do not match.
bool SameName(const rb::Ref<rb::GameObject>& a, const rb::GameObject* b) {
    const auto* o = a.Get();
    return o && b && o->Name() == b->Name();
}

} // namespace

void Controller2::OnDestroy() {
    // Clears the shared reference only if it still points here, so a newer instance that has taken
    // its place stays registered.
    if (instance.Get() == this) instance = nullptr;
}

void Controller2::OnStart() {
    PuzzlePopup::PulseConfirm(WatchADPOpUp.Get());
    onec = false;
    StartRoutine(rb::Routine("StartUp")
                     .Do([this] {
                         // Input stays shut until the fade-in ends, about 1.2 s in. No swipe has
                         // been collected yet, so OnUpdate does not take this for a finished
                         // puzzle.
                         StopController = true;
                         Show(Hints, false);
                         if (auto* s = square.Get()) s->SetAlpha(0);
                         for (auto& s : AllSprite)
                             if (auto* sprite = s.Get()) sprite->SetAlpha(0);
                     })
                     .WaitRealtime(0.2)
                     .Do([this] {
                         FadeAll(AllSprite, 1, 1);
                         if (auto* s = square.Get()) rb::Tweens::Fade(s, 0.2f, 1).SetUnscaled();
                     })
                     .WaitRealtime(1)
                     .Do([this] { StopController = false; }));
}

void Controller2::OnUpdate() {
    if (!StopController) {
        if (PuzzlePointer::Press().held && PuzzlePointer::Free()) {
            const glm::vec3 at = PuzzlePointer::WorldPoint();
            if (rb::Collider2D* hit = rb::Physics2D::OverlapPoint({at.x, at.y}, PointsMask.Value(rb::World::Current()))) {
                rb::GameObject* cell = &hit->Owner();
                // Switching the collider off keeps the next frames from finding this cell again,
                // so GetSHape holds no duplicates and CheckMatch can count its entries as distinct
                // cells.
                hit->SetEnabled(false);
                ActiveGrid(cell);
                GetSHape.push_back(cell);
                CheckMatch();
            }
        }
        if (rb::Input::KeyDown(rb::Key::H)) Droptiles();
        // StopController is tested again because CheckMatch may have set it a few lines above. If
        // the finger lifts in that same frame, the swipe must survive: the next frame needs it to
        // start Droptiles.
        if (PuzzlePointer::Press().up && !StopController) {
            RestGrid();
            GetSHape.clear();
        }
    } else if (!GetSHape.empty() && !onec && !failed_) {
        // Reached a frame after the match. Setting onec limits this to one run and is also the
        // signal FoundShapeReport waits for.
        Droptiles();
        onec = true;
    }
}

void Controller2::ActiveGrid(const rb::GameObject* st) {
    for (auto& o : GridActive)
        if (SameName(o, st)) {
            // SameName is true only when o refers to an object, so no null check is needed here.
            // Only the first overlay of that name is lit.
            o->SetActive(true);
            return;
        }
}

void Controller2::ActiveGridOFf(const rb::GameObject* st) {
    for (auto& o : GridActive)
        if (SameName(o, st)) {
            o->SetActive(false);
            return;
        }
}

// Undoes what a swipe did to the grid: overlays go dark and the colliders of the cells still in
// ORginalGrid come back on. OnUpdate clears GetSHape right after, and the two must go together, or
// a cell could enter the list twice.
void Controller2::RestGrid() {
    for (auto& o : GridActive) Show(o, false);
    for (auto& c : ORginalGrid)
        if (auto* cell = c.Get())
            if (auto* collider = cell->GetComponent<rb::Collider2D>()) collider->SetEnabled(true);
}

// Counts the swipe's cells against each shape in turn, and one foreign cell rules that shape out.
// With totalitem 3 and swipe A, B, C, the shape {A, B, D} counts 1, 2 and drops to 0 at C, while
// {A, B, C} reaches 3 and is found. The order of the cells does not matter, but a wrong cell
// spoils the swipe until the finger lifts.
void Controller2::CheckMatch() {
    for (const MatchGrid& shape : Matches) {
        const int taken = count;
        // Each shape starts from zero, so a partial count for one shape does not add to the next.
        count = 0;
        if (taken >= totalitem) {
            StopController = true;
            found_ = true;
            return;
        }
        for (auto& cell : GetSHape) {
            if (!shape.Contains(cell.Get())) {
                count = 0;
                break;
            }
            count += 1;
            if (count == totalitem) {
                count = 0;
                StopController = true;
                found_ = true;
                return;
            }
        }
    }
}

void Controller2::Droptiles() {
    Show(Shape, false);
    // Takes the swiped cells out of the list before the routine starts, so the fade below reaches
    // only the cells outside the shape.
    ORginalGrid.erase(std::remove_if(ORginalGrid.begin(), ORginalGrid.end(),
                                     [this](const rb::Ref<rb::GameObject>& cell) {
                                         for (auto& s : GetSHape)
                                             if (SameName(cell, s.Get())) return true;
                                         return false;
                                     }),
                      ORginalGrid.end());
    StartRoutine(rb::Routine("Droptiles")
                     .WaitRealtime(0.1)
                     .Do([this] {
                         for (auto& c : ORginalGrid)
                             if (auto* cell = c.Get())
                                 if (auto* sprite = cell->GetComponent<rb::SpriteRenderer>())
                                     rb::Tweens::Fade(sprite, 0, 1).SetUnscaled();
                     })
                     .WaitRealtime(0.3)
                     .Do([this] {
                         // Comes 0.4 s after the call, while the other cells are still in their
                         // one-second fade.
                         FadeOutSp();
                         if (auto* w = Winparticles.Get()) w->Play();
                         Show(Hints, false);
                     }));
}

// Brings the sprites and backdrop back as FadeInSp does, then lights the hint. The hint button is
// hidden afterwards.
void Controller2::GetReward() {
    StartRoutine(rb::Routine("GetReward").WaitEndOfFrame().Do([this] {
        FadeAll(AllSprite, 1, 0.2f);
        if (auto* s = square.Get()) rb::Tweens::Fade(s, 0.2f, 0.2f).SetUnscaled();
        Show(Hints, true);
        Show(HintBtn, false);
        ActiveHint();
    }));
}

void Controller2::ActiveHint() {
    // Without shapes there is no index to draw, and the lookup below would read past the end.
    if (Matches.empty()) return;
    Rantemp = Matches[size_t(rb::Random::Range(0, int(Matches.size())))].Grid;
    // Collects each overlay named like a cell of the chosen shape. Cells without an overlay simply
    // add nothing.
    for (auto& overlay : HintGrids)
        for (auto& cell : Rantemp)
            if (SameName(overlay, cell.Get())) TempHOld.push_back(overlay);
    for (auto& o : TempHOld) {
        rb::GameObject* overlay = o.Get();
        if (!overlay) continue;
        overlay->SetActive(true);
        // Loops without end, 0.5 s each way between the overlay's own alpha and 0.2.
        if (auto* sprite = overlay->GetComponent<rb::SpriteRenderer>())
            rb::Tweens::Fade(sprite, 0.2f, 0.5f).SetLoops(-1, rb::LoopType::Yoyo);
    }
}

void Controller2::FadeOutSp() {
    if (auto* s = square.Get()) rb::Tweens::Fade(s, 0, 0.2f).SetUnscaled();
    Show(Hints, false);
    FadeAll(AllSprite, 0, 0.2f);
}

void Controller2::FadeInSp() {
    if (auto* s = square.Get()) rb::Tweens::Fade(s, 0.2f, 0.2f).SetUnscaled();
    Show(Hints, true);
    FadeAll(AllSprite, 1, 0.2f);
}

void Controller2::Open_WatchPopUP(int) {
    FadeOutSp();
    // Stops scaled time while the popup is up. Close_WatchPopUp and FailedTogetReward set it back
    // to 1, not to an earlier value.
    rb::Time::SetScale(0);
    PuzzlePopup::Open(WatchADPOpUp.Get());
}

void Controller2::Close_WatchPopUp() {
    FadeInSp();
    rb::Time::SetScale(1);
    PuzzlePopup::Close(WatchADPOpUp.Get());
}

// The warning opens, stays 1.5 s of real time and closes again.
void Controller2::FailedTogetReward() {
    Show(WatchADPOpUp, false);
    FadeInSp();
    rb::Time::SetScale(1);
    PuzzlePopup::Open(WarrningPop.Get());
    // The routine holds its own copy of the reference, so closing the popup does not read this
    // component's field later.
    rb::Ref<rb::GameObject> w = WarrningPop;
    StartRoutine(rb::Routine("WarningPopup").WaitRealtime(1.5).Do([w] { PuzzlePopup::Close(w.Get()); }));
}

void Controller2::Flash2(float sec) {
    // A request made while a flash is showing is dropped, so the end of the first flash cannot cut
    // a second one short.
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

void Controller2::OnFailedt() {
    Show(Hints, false);
    Flash2(0.1f);
    StopController = true;
    // A swipe may be under way when the failure comes. With StopController set and GetSHape not
    // empty, only this flag keeps OnUpdate from playing the ending.
    failed_ = true;
}

void Controller2::Bind(rb::ComponentTypeBuilder<Controller2>& type) {
    using C = Controller2;
    // The strings are separate from the member names, so renaming a member does not change the
    // name it is registered under. Swipe state such as GetSHape and count is left out.
    type.Field("PointsMask", &C::PointsMask)
        .Field("totalitem", &C::totalitem)
        .Field("AllSprite", &C::AllSprite)
        .Field("ORginalGrid", &C::ORginalGrid)
        .Field("GridActive", &C::GridActive)
        .Field("HintGrids", &C::HintGrids)
        .Field("Matches", &C::Matches)
        .Field("HintBtn", &C::HintBtn)
        .Field("WatchADPOpUp", &C::WatchADPOpUp)
        .Field("WarrningPop", &C::WarrningPop)
        .Field("Hints", &C::Hints)
        .Field("Shape", &C::Shape)
        .Field("Destroyparticles", &C::Destroyparticles)
        .Field("Winparticles", &C::Winparticles)
        .Field("FlastEffectRed", &C::FlastEffectRed)
        .Field("square", &C::square)
        .Method("GetReward", &C::GetReward)
        .Method("Open_WatchPopUP", &C::Open_WatchPopUP)
        .Method("Close_WatchPopUp", &C::Close_WatchPopUp)
        .Method("FailedTogetReward", &C::FailedTogetReward)
        .Method("YesWantToWAtchAD", &C::YesWantToWAtchAD)
        .Method("OnFailedt", &C::OnFailedt);
}
