/*
 * Draws a line from a pressed object to the pointer and adds each object its trigger touches. It
 * ends in one of two ways: touching an object tagged "End" completes the path and reports it,
 * while a release either freezes the line over a matching form or clears it. Other is switched off
 * during a drag, so the two do not draw at once.
 */
#include "puzzles/ObjectMatchingGame.h"

#include "core/GameplayHandler.h"
#include "core/SoundManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"
#include "puzzles/MatchLine.h"
#include "puzzles/PuzzlePointer.h"

void ObjectMatchingGame::OnStart() {
    lineRenderer = Owner().GetComponent<rb::LineRenderer>();
    edgeCollider = Owner().GetComponent<rb::EdgeCollider2D>();
    MatchLine::Clear(linePoints, lineRenderer.Get(), edgeCollider.Get());
}

void ObjectMatchingGame::OnUpdate() {
    // Despite its name, Enable set to true means the path is complete. It keeps input shut even if
    // the component is switched on again.
    if (Enable) return;
    const rb::PressRecord& press = PuzzlePointer::Press();
    if (press.down && PuzzlePointer::Free()) {
        // Plays for any free press, whether or not it hits something.
        if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->buttonClick);
        const glm::vec3 at = PuzzlePointer::WorldPoint();
        if (rb::Collider2D* hit = rb::Physics2D::OverlapPoint({at.x, at.y}, Layer.Value(rb::World::Current()))) {
            if (auto* other = Other.Get(); other && other != this) other->SetEnabled(false);
            isDragging = true;
            // The line starts at the object's own position, not at the pointer.
            AddPointToLine(hit->Owner().Position());
        }
    }
    // Runs before the release test, so endPoint is current in the frame the finger lifts.
    if (isDragging) {
        glm::vec3 p = PuzzlePointer::WorldPoint();
        UpdateEndPoint({p.x, p.y, 0});
    }
    if (press.up) {
        const bool drew = isDragging;
        isDragging = false;
        // A line that was not being drawn (a frozen one switched on again) stays as it is.
        if (drew && MatchLine::OnMatchingForm(endPoint, matchId)) SetEnabled(false);
        else if (drew) MatchLine::Clear(linePoints, lineRenderer.Get(), edgeCollider.Get());
        // Both outcomes, frozen or cleared, give Other its turn back.
        if (drew)
            if (auto* other = Other.Get(); other && other != this) other->SetEnabled(true);
    }
}

void ObjectMatchingGame::OnTriggerEnter2D(rb::Collider2D& other) {
    // A frozen line must not take further points from what touches it.
    if (!Enabled()) return;
    rb::GameObject& touched = other.Owner();
    if (touched.CompareTag("SecLast")) colliderok();
    AddPointToLine(touched.Position());
    if (touched.CompareTag("End")) {
        Enable = true;
        // Needed here because OnUpdate returns early once Enable is set, so its release branch
        // will not switch Other back on.
        if (auto* o = Other.Get(); o && o != this) o->SetEnabled(true);
        SetEnabled(false);
        if (auto* flow = GameplayHandler::instance.Get()) flow->CallingRightSelection();
    }
}

void ObjectMatchingGame::AddPointToLine(glm::vec3 point) {
    MatchLine::AddPointToLine(linePoints, lineRenderer.Get(), edgeCollider.Get(), point);
}

void ObjectMatchingGame::UpdateEndPoint(glm::vec3 point) {
    MatchLine::UpdateEndPoint(linePoints, lineRenderer.Get(), edgeCollider.Get(), point);
    // Kept for the release test, which looks for a form under this point.
    endPoint = point;
}

void ObjectMatchingGame::UpdateEdgeCollider() { MatchLine::UpdateEdgeCollider(linePoints, edgeCollider.Get()); }

void ObjectMatchingGame::colliderok() {
    // Works once. FinalObject stays on even if the line is cleared and drawn again.
    if (ischeck) return;
    if (auto* c = FinalObject.Get()) c->SetEnabled(true);
    ischeck = true;
}

void ObjectMatchingGame::Bind(rb::ComponentTypeBuilder<ObjectMatchingGame>& type) {
    using G = ObjectMatchingGame;
    type.Field("Layer", &G::Layer)
        .Field("matchId", &G::matchId)
        .Field("Collideron", &G::Collideron)
        .Field("FinalObject", &G::FinalObject)
        .Field("Other", &G::Other);
}
