/*
 * Checks each touched point against the current point's neighbours, then either has the Controller
 * extend the stroke or flashes.
 */
#include "puzzles/EndPoint.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "puzzles/Controller.h"
#include "puzzles/PointProperty.h"

void EndPoint::OnTriggerEnter2D(rb::Collider2D& other) {
    rb::GameObject& touched = other.Owner();
    if (!touched.CompareTag("point")) return;
    Controller* puzzle = Controller::instance.Get();
    rb::GameObject* current = puzzle ? puzzle->CurrentPoint.Get() : nullptr;
    if (!current) return;
    auto* from = current->GetComponent<PointProperty>();
    auto* to = touched.GetComponent<PointProperty>();
    if (!from || !to) return;
    const char* reason = "NotF0und";
    if (from->CheckPointAvalableinlist(&touched)) {
        if (to->PointConnectable) {
            puzzle->AddPointInLineRender(&touched);
            // With TotalPoints 5 a finished stroke holds 6 entries. Its last point may have no
            // free edge left, so the size test keeps a win from being taken for a dead end.
            if (int(puzzle->ConnectedPoints.size()) < puzzle->TotalPoints + 1 && to->CheckPathIsEnded())
                puzzle->PathEnded();
            return;
        }
        reason = "Same But Block";
    }
    // The marker also touches the point it stands on, which must not flash.
    if (touched.Name() != current->Name()) {
        puzzle->Flash(0.1f);
        rb::Log::Debug("puzzles", "[" + touched.Name() + "] " + reason);
    }
}
