/*
 * Records pointer positions as world points and mirrors them into a line renderer. Each frame
 * HandleTouchInput reads either the first touch or, with no touches, the pointer, and turns it
 * into a start, a further point or a stop. isDrawing links these steps: movement counts only after
 * an accepted start.
 */
#include "puzzles/CurvedLineDrawer.h"

#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "puzzles/PuzzlePointer.h"

namespace {

// Without a main camera the screen position is returned unchanged, in pixels.
glm::vec3 ToWorld(glm::vec3 screen) {
    const rb::Camera* camera = rb::Camera::Main();
    return camera ? camera->ScreenToWorld(glm::vec2(screen)) : screen;
}

} // namespace

void CurvedLineDrawer::OnStart() { lineRenderer = Owner().GetComponent<rb::LineRenderer>(); }

void CurvedLineDrawer::OnUpdate() { HandleTouchInput(); }

void CurvedLineDrawer::HandleTouchInput() {
    using rb::Input;
    if (Input::TouchCount() > 0) {
        const rb::Touch& touch = Input::GetTouch(0);
        const glm::vec3 at(touch.position, 0);
        switch (touch.phase) {
        case rb::TouchPhase::Began:
            if (PuzzlePointer::Free()) StartDrawing(at);
            break;
        case rb::TouchPhase::Moved: ContinueDrawing(at); break;
        case rb::TouchPhase::Ended: isDrawing = false; break;
        case rb::TouchPhase::Stationary:
        case rb::TouchPhase::Canceled: break;
        }
        // A frame with touches ends here, so the same finger is not handled a second time as a
        // pointer.
        return;
    }
    const rb::PressRecord& press = PuzzlePointer::Press();
    const glm::vec3 at(press.screen, 0);
    // At most one branch runs per frame, and a pointer held still adds no repeated point.
    if (press.down) {
        if (PuzzlePointer::Free()) StartDrawing(at);
    }
    else if (press.up) isDrawing = false;
    else if (press.held && press.delta != glm::vec2(0)) ContinueDrawing(at);
}

void CurvedLineDrawer::StartDrawing(glm::vec3 position) {
    currentPositionIndex = 0;
    isDrawing = true;
    // Drops the old points and keeps one, which matches index 0 above.
    linePositions.assign(1, ToWorld(position));
    if (auto* line = lineRenderer.Get()) {
        line->SetPositionCount(1);
        line->SetPosition(0, linePositions[0]);
    }
}

void CurvedLineDrawer::ContinueDrawing(glm::vec3 position) {
    // A press refused by PuzzlePointer::Free never set isDrawing, so its later movement is ignored
    // here.
    if (!isDrawing) return;
    // The index stays one below the number of points: after a start and two moves it is 2, and the
    // renderer is given 3 positions.
    currentPositionIndex += 1;
    linePositions.push_back(ToWorld(position));
    if (auto* line = lineRenderer.Get()) {
        line->SetPositionCount(currentPositionIndex + 1);
        line->SetPosition(currentPositionIndex, linePositions.back());
    }
}

void CurvedLineDrawer::FinishDrawing() { isDrawing = false; }

void CurvedLineDrawer::Bind(rb::ComponentTypeBuilder<CurvedLineDrawer>& type) {
    type.Field("lineSegmentSize", &CurvedLineDrawer::lineSegmentSize)
        .Method("FinishDrawing", &CurvedLineDrawer::FinishDrawing);
}
