/*
 * Hands the drag mechanics' component types to the scene's component registry, one Register call
 * per type. The headers are included because each call takes a class as its template argument and
 * so needs its definition. Objects in a scene then work together at run time through static
 * Instance references and tags, not through anything set up here. A new component in this folder
 * needs both its include and its Register line.
 */
#include "drag/DragRegistration.h"

#include "drag/BalloonDrag.h"
#include "drag/CollitionDetect1.h"
#include "drag/CollitionDetect2.h"
#include "drag/CollitionDetectWth.h"
#include "drag/CollitionDetectionHandler.h"
#include "drag/CollitionDetections.h"
#include "drag/Drag.h"
#include "drag/Drag1.h"
#include "drag/Drag2.h"
#include "drag/DragForLevel33.h"
#include "drag/collitiondetectionnew.h"
#include "drag/DRagForLevel32.h"
#include "drag/DRagForLevel34.h"
#include "drag/DragAndSwap.h"
#include "drag/DragForNewLevel.h"
#include "drag/DragForWrongObj.h"
#include "drag/DragLevel9WithRayCast.h"
#include "drag/DragObjectWithCollision.h"
#include "drag/DragwithRayCastLevel10.h"
#include "drag/DragwithRayCastLevel11.h"
#include "drag/DragwithRayCastLevel12.h"
#include "drag/ForLEvel48Pickup.h"
#include "drag/Level10Handler.h"
#include "drag/Level11Handler.h"
#include "drag/Level37Hnadler.h"
#include "drag/Level38.h"
#include "drag/Level48Handler.h"
#include "drag/Level5Handler.h"
#include "drag/MoveObject.h"
#include "drag/ObjectSwapper.h"
#include "drag/PickupRight_Left_48.h"
#include "drag/PuppyLevelHandler.h"
#include "drag/UIDrag.h"

void RegisterDragComponents(rb::ComponentRegistry& reg) {
    // --- drag-to-target family ---
    reg.Register<DragwithRayCastLevel10>();
    // The numbers in the names do not pair drags with handlers. DragwithRayCastLevel11 counts its
    // drops in Level38 and DragwithRayCastLevel12 in PuppyLevelHandler, while
    // DragwithRayCastLevel10 uses both Level10Handler and Level11Handler.
    reg.Register<DragwithRayCastLevel11>();
    reg.Register<DragwithRayCastLevel12>();
    reg.Register<DRagForLevel32>();
    reg.Register<DRagForLevel34>();
    reg.Register<DragLevel9WithRayCast>();
    reg.Register<DragObjectWithCollision>();

    // --- pickup and wrong-object drags ---
    reg.Register<DragForWrongObj>();
    reg.Register<DragForNewLevel>();
    reg.Register<ForLEvel48Pickup>();
    reg.Register<PickupRight_Left_48>();
    // Works as a set with the two types above: the claw looks up the prize in ObjectTotal by the
    // PersonalIdentity of the object it lands on.
    reg.Register<Level48Handler>();

    // --- level handlers ---
    reg.Register<Level5Handler>();
    reg.Register<Level10Handler>();
    reg.Register<Level11Handler>();
    reg.Register<Level38>();
    reg.Register<Level37Hnadler>();
    reg.Register<PuppyLevelHandler>();

    // --- UI drag, swap and movers ---
    reg.Register<UIDrag>();
    reg.Register<DragAndSwap>();
    // A plain component, not a drag: it moves by itself and reads the verdict from GameManager.
    reg.Register<MoveObject>();
    reg.Register<ObjectSwapper>();

    // --- layered drags ---
    reg.Register<Drag>();
    reg.Register<Drag1>();
    reg.Register<Drag2>();
    reg.Register<BalloonDrag>();
    reg.Register<DragForLevel33>();

    // --- collision detectors ---
    reg.Register<CollitionDetect1>();
    reg.Register<CollitionDetect2>();
    reg.Register<CollitionDetectWth>();
    reg.Register<CollitionDetectionHandler>();
    reg.Register<CollitionDetections>();
    reg.Register<collitiondetectionnew>();
}
