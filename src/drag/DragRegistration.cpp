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
#include "platform/motion/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// The fields every member of the drag core shares, in their order.
template <class T>
rb::ComponentTypeBuilder<T> RegisterDrag(rb::ComponentRegistry& reg) {
    auto type = reg.Register<T>();
    type.Field("offset", &T::offset)
        .Field("initialPosition", &T::initialPosition)
        .Field("isDragging", &T::isDragging)
        .Field("StaringScale", &T::StaringScale)
        .Field("EndingScale", &T::EndingScale)
        .Field("ObjIdentity", &T::ObjIdentity);
    return type;
}

// The fields every layered drag shares, in their order.
template <class T>
rb::ComponentTypeBuilder<T> RegisterLayered(rb::ComponentRegistry& reg) {
    auto type = reg.Register<T>();
    type.Field("screenPoint", &T::screenPoint).Field("offset", &T::offset).Field("pos", &T::pos);
    return type;
}

} // namespace

void RegisterDragComponents(rb::ComponentRegistry& reg) {
    // --- drag-to-target family ---
    RegisterDrag<DragwithRayCastLevel10>(reg)
        .Field("ischeck", &DragwithRayCastLevel10::ischeck)
        .Field("isitlevel11", &DragwithRayCastLevel10::isitlevel11)
        .Method("DealyForDinoAnimatio", &DragwithRayCastLevel10::DealyForDinoAnimatio);
    RegisterDrag<DragwithRayCastLevel11>(reg).Field("ischeck", &DragwithRayCastLevel11::ischeck);
    RegisterDrag<DragwithRayCastLevel12>(reg).Field("ischeck", &DragwithRayCastLevel12::ischeck);
    RegisterDrag<DRagForLevel32>(reg).Field("ischeck", &DRagForLevel32::ischeck);
    RegisterDrag<DRagForLevel34>(reg).Field("ischeck", &DRagForLevel34::ischeck);
    RegisterDrag<DragLevel9WithRayCast>(reg).Field("Ref", &DragLevel9WithRayCast::Ref);
    RegisterDrag<DragObjectWithCollision>(reg);

    // --- pickup and wrong-object drags ---
    RegisterDrag<DragForWrongObj>(reg).Field("ischeck", &DragForWrongObj::ischeck);
    RegisterDrag<DragForNewLevel>(reg)
        .Field("unMalt", &DragForNewLevel::unMalt)
        .Field("CurrentObj", &DragForNewLevel::CurrentObj)
        .Field("ischeckforNew", &DragForNewLevel::ischeckforNew)
        .Field("Dim", &DragForNewLevel::Dim)
        .Field("isIssue", &DragForNewLevel::isIssue);
    RegisterDrag<ForLEvel48Pickup>(reg)
        .Field("ischeckforNew", &ForLEvel48Pickup::ischeckforNew)
        .Field("ischeckforNew2", &ForLEvel48Pickup::ischeckforNew2);
    reg.Register<PickupRight_Left_48>()
        .Field("PersonalIdentity", &PickupRight_Left_48::PersonalIdentity)
        .Field("identity", &PickupRight_Left_48::identity);
    reg.Register<Level48Handler>()
        .Field("TextBox", &Level48Handler::TextBox)
        .Field("ObjectTotal", &Level48Handler::ObjectTotal);

    // --- level handlers ---
    reg.Register<Level5Handler>()
        .Field("Object", &Level5Handler::Object)
        .Field("CurrentObject", &Level5Handler::CurrentObject);
    reg.Register<Level10Handler>()
        .Field("Counter", &Level10Handler::Counter)
        .Field("LevelEndValue", &Level10Handler::LevelEndValue)
        .Field("AnimatDino", &Level10Handler::AnimatDino)
        .Field("SimpleDino", &Level10Handler::SimpleDino)
        .Field("AllObj", &Level10Handler::AllObj)
        .Field("TaskCompletePartical", &Level10Handler::TaskCompletePartical);
    reg.Register<Level11Handler>()
        .Field("Bg", &Level11Handler::Bg)
        .Field("TreeBg", &Level11Handler::TreeBg)
        .Field("Owlo1", &Level11Handler::Owlo1)
        .Field("Owlo2", &Level11Handler::Owlo2)
        .Field("Sprites", &Level11Handler::Sprites)
        .Field("Cloude", &Level11Handler::Cloude)
        .Method("Reset", &Level11Handler::Reset);
    reg.Register<Level38>()
        .Field("Counter", &Level38::Counter)
        .Field("levelComplete", &Level38::levelComplete);
    reg.Register<Level37Hnadler>()
        .Field("Bg", &Level37Hnadler::Bg)
        .Field("HappyBg", &Level37Hnadler::HappyBg)
        .Field("Counter", &Level37Hnadler::Counter)
        .Field("levelComplete", &Level37Hnadler::levelComplete);
    reg.Register<PuppyLevelHandler>()
        .Field("Puppy", &PuppyLevelHandler::Puppy)
        .Field("TileCounter", &PuppyLevelHandler::TileCounter)
        .Field("levelComplete", &PuppyLevelHandler::levelComplete);

    // --- UI drag, swap and movers ---
    reg.Register<UIDrag>()
        .Field("onBeginDrag", &UIDrag::onBeginDrag)
        .Field("onDropped", &UIDrag::onDropped)
        .Field("onEndDrag", &UIDrag::onEndDrag)
        .Method("ReturnToOriginalPosition", &UIDrag::ReturnToOriginalPosition);
    reg.Register<DragAndSwap>()
        .Field("dragStartPosition", &DragAndSwap::dragStartPosition)
        .Field("isDragging", &DragAndSwap::isDragging)
        .Field("hasDragged", &DragAndSwap::hasDragged)
        .Field("dragThreshold", &DragAndSwap::dragThreshold);
    reg.Register<MoveObject>()
        .Field("endTransform", &MoveObject::endTransform)
        .Field("speed", &MoveObject::speed)
        .Field("movingToEnd", &MoveObject::movingToEnd);
    reg.Register<ObjectSwapper>()
        .Field("objects", &ObjectSwapper::objects)
        .Field("currentIndex", &ObjectSwapper::currentIndex)
        .Method("SwapRight", &ObjectSwapper::SwapRight);

    // --- layered drags ---
    RegisterLayered<Drag>(reg).Field("isBackFalse", &Drag::isBackFalse).Field("off", &Drag::off);
    RegisterLayered<Drag1>(reg);
    RegisterLayered<Drag2>(reg);
    RegisterLayered<BalloonDrag>(reg).Field("IsCheck", &BalloonDrag::IsCheck);
    RegisterLayered<DragForLevel33>(reg)
        .Field("ischeckforback", &DragForLevel33::ischeckforback)
        .Field("ischeckfortap", &DragForLevel33::ischeckfortap)
        .Field("FinalBloneBool", &DragForLevel33::FinalBloneBool)
        .Field("obja", &DragForLevel33::obja);

    // --- collision detectors ---
    reg.Register<CollitionDetect1>()
        .Field("Position1", &CollitionDetect1::Position1)
        .Field("Position2", &CollitionDetect1::Position2)
        .Field("Counter", &CollitionDetect1::Counter);
    reg.Register<CollitionDetect2>()
        .Field("Position1", &CollitionDetect2::Position1)
        .Field("Position2", &CollitionDetect2::Position2)
        .Field("Counter", &CollitionDetect2::Counter);
    reg.Register<CollitionDetectWth>().Field("IcheckForCompleteGame", &CollitionDetectWth::IcheckForCompleteGame);
    reg.Register<CollitionDetectionHandler>()
        .Field("partical1", &CollitionDetectionHandler::partical1)
        .Field("partical2", &CollitionDetectionHandler::partical2)
        .Field("Bg", &CollitionDetectionHandler::Bg)
        .Method("DealyForLevelComplete", &CollitionDetectionHandler::DealyForLevelComplete);
    reg.Register<CollitionDetections>().Field("Obj", &CollitionDetections::Obj);
    reg.Register<collitiondetectionnew>();
}
