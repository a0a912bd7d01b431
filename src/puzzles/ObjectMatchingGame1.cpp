/*
 * Draws a line while the pointer is held and reacts to the triggers it crosses. OnUpdate starts,
 * stretches and ends the line, while OnTriggerEnter2D adds corners and opens the next step; both
 * work on linePoints and ii, and the geometry itself is changed through MatchLine. The AA
 * preference is shared by the instances of this component, so arming the count in one arms it for
 * the others too.
 */
#include "puzzles/ObjectMatchingGame1.h"

#include "core/GameplayHandler.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/Prefs.h"
#include "platform/scene/World.h"
#include "puzzles/MatchLine.h"
#include "puzzles/PuzzlePointer.h"

namespace {

void ReportRight() {
    if (auto* flow = GameplayHandler::instance.Get()) flow->CallingRightSelection();
}

} // namespace

void ObjectMatchingGame1::OnStart() {
    lineRenderer = Owner().GetComponent<rb::LineRenderer>();
    edgeCollider = Owner().GetComponent<rb::EdgeCollider2D>();
    MatchLine::Clear(linePoints, lineRenderer.Get(), edgeCollider.Get());
    // The count starts unarmed. As AA is shared, an instance that starts later also disarms those
    // already running, until a press that starts a line arms it again.
    rb::Prefs::Current().SetInt(keys::AA, 0);
    ii = 0;
}

void ObjectMatchingGame1::OnUpdate() {
    if (Enable) return;
    const rb::PressRecord& press = PuzzlePointer::Press();
    if (press.down && PuzzlePointer::Free()) {
        if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->buttonClick);
        const glm::vec3 at = PuzzlePointer::WorldPoint();
        if (rb::Collider2D* hit = rb::Physics2D::OverlapPoint({at.x, at.y}, Layer.Value(rb::World::Current()))) {
            // With level9 off, the first line leaves AA at 0 and the second makes firstTime 2,
            // which arms the count. Presses that hit nothing on Layer are not counted.
            firstTime += 1;
            if (level9 || firstTime >= 2) rb::Prefs::Current().SetInt(keys::AA, 1);
            isDragging = true;
            // The line starts at the position of the object hit, not where the finger came down.
            AddPointToLine(hit->Owner().Position());
        }
    }
    // This runs before the release is handled, so endPoint is up to date when the matching form is
    // looked up.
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
        // The count belongs to one line, so contacts of two short lines do not add up.
        ii = 0;
    }
}

void ObjectMatchingGame1::OnTriggerEnter2D(rb::Collider2D& other) {
    if (!Enabled()) return;
    rb::GameObject& touched = other.Owner();
    // Once armed, the first contact gives ii = 1 and the second gives 2, which enables
    // FinalCollider. Unarmed, ii stays 0.
    if (rb::Prefs::Current().GetInt(keys::AA) == 1) ii += 1;
    if (ii > 1)
        if (auto* c = FinalCollider.Get()) c->SetEnabled(true);
    if (touched.CompareTag("SecLast")) {
        if (level9LevelCompleteBool) {
            ReportRight();
            colliderok();
        }
        if (auto* o = Obj.Get()) o->SetActive(true);
        if (auto* line = lineRenderer.Get()) line->SetEnabled(false);
        if (level9) {
            if (auto* edge = edgeCollider.Get()) edge->SetEnabled(false);
            if (auto* n = Next.Get()) n->SetActive(true);
            if (auto* p = Previous.Get()) p->SetActive(false);
        } else {
            ReportRight();
            colliderok();
        }
    }
    // The corner is the touched object's position, and it is added even when the line has just
    // been hidden above.
    AddPointToLine(touched.Position());
    // OnUpdate now returns at its top, so the release that follows neither freezes nor erases the
    // line.
    if (touched.CompareTag("End")) Enable = true;
}

void ObjectMatchingGame1::AddPointToLine(glm::vec3 point) {
    MatchLine::AddPointToLine(linePoints, lineRenderer.Get(), edgeCollider.Get(), point);
}

void ObjectMatchingGame1::UpdateEndPoint(glm::vec3 point) {
    MatchLine::UpdateEndPoint(linePoints, lineRenderer.Get(), edgeCollider.Get(), point);
    // Kept for the release, which looks for a form at this point.
    endPoint = point;
}

void ObjectMatchingGame1::UpdateEdgeCollider() { MatchLine::UpdateEdgeCollider(linePoints, edgeCollider.Get()); }

void ObjectMatchingGame1::colliderok() {
    // SecLast can be touched repeatedly, or lead here twice in one contact; only the first call
    // enables FinalObject.
    if (ischeck) return;
    if (auto* c = FinalObject.Get()) c->SetEnabled(true);
    ischeck = true;
}

void ObjectMatchingGame1::Bind(rb::ComponentTypeBuilder<ObjectMatchingGame1>& type) {
    using G1 = ObjectMatchingGame1;
    type.Field("Layer", &G1::Layer)
        .Field("matchId", &G1::matchId)
        .Field("Collideron", &G1::Collideron)
        .Field("FinalObject", &G1::FinalObject)
        .Field("level9", &G1::level9)
        .Field("Objjj", &G1::Objjj)
        .Field("FinalCollider", &G1::FinalCollider)
        .Field("Next", &G1::Next)
        .Field("Previous", &G1::Previous)
        .Field("level9LevelCompleteBool", &G1::level9LevelCompleteBool)
        .Field("Obj", &G1::Obj);
}
