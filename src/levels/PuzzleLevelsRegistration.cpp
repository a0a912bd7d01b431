/*
 * Describes the zoom components and the puzzle levels to the registry, one independent block per
 * type. Each block pairs members with the names scenes use, and operations registered with Method
 * become callable from a scene. Operations that receive an object are registered in the form that
 * takes its path as text. RegisterLevelsComponents calls the single function here as its last
 * step, with its own registry.
 */
#include "levels/PuzzleLevelsRegistration.h"

#include <string>

#include "levels/CameraZoom.h"
#include "levels/Level12.h"
#include "levels/Level15.h"
#include "levels/Level16.h"
#include "levels/Level18.h"
#include "levels/Level19.h"
#include "levels/Level20.h"
#include "levels/Level20_Object.h"
#include "levels/Level20_Pin.h"
#include "levels/Level27.h"
#include "levels/Level4.h"
#include "levels/Level7.h"
#include "levels/MobileCameraZoom.h"
#include "levels/ZoomController.h"
#include "platform/scene/ComponentRegistry.h"

// Pointer to a member function of T that takes a path. Casting to it selects the version with this
// signature, which is the one a scene can use because its bindings pass an object as text. The
// cast fails to compile if T has no such version.
template <class T>
using ByPath = void (T::*)(const std::string&);

void RegisterPuzzleLevelComponents(rb::ComponentRegistry& reg) {
    // Fields only: canZoom and targetSize can be set from the scene data, but there is no
    // operation to call.
    reg.Register<ZoomController>()
        .Field("zoomSpeed", &ZoomController::zoomSpeed)
        .Field("maxZoomSize", &ZoomController::maxZoomSize)
        .Field("minZoomSize", &ZoomController::minZoomSize)
        .Field("targetSize", &ZoomController::targetSize)
        .Field("canZoom", &ZoomController::canZoom);

    // ZoomCamera is callable by itself. Such a call skips the two-finger and UI checks of
    // OnUpdate, but the result is still held between minZoom and maxZoom.
    reg.Register<MobileCameraZoom>()
        .Field("mainCamera", &MobileCameraZoom::mainCamera)
        .Field("zoomSpeed", &MobileCameraZoom::zoomSpeed)
        .Field("minZoom", &MobileCameraZoom::minZoom)
        .Field("maxZoom", &MobileCameraZoom::maxZoom)
        .Method("ZoomCamera", &MobileCameraZoom::ZoomCamera);

    // Its limits are named minZoomFOV and maxZoomFOV, so data written for MobileCameraZoom's
    // minZoom and maxZoom does not carry over.
    reg.Register<CameraZoom>()
        .Field("zoomSpeed", &CameraZoom::zoomSpeed)
        .Field("minZoomFOV", &CameraZoom::minZoomFOV)
        .Field("maxZoomFOV", &CameraZoom::maxZoomFOV)
        .Method("ZoomIn", &CameraZoom::ZoomIn)
        .Method("ZoomOut", &CameraZoom::ZoomOut);

    // 17 fields and no operations, so scenes configure this level but call nothing on it. The
    // "For4th" scale limits are separate entries beside maxScale and minScale; setting one pair
    // leaves the other as it was.
    reg.Register<Level4>()
        .Field("Answer", &Level4::Answer)
        .Field("switch_4", &Level4::switch_4)
        .Field("btn_1", &Level4::btn_1)
        .Field("btn_2", &Level4::btn_2)
        .Field("btn_3", &Level4::btn_3)
        .Field("btn_4", &Level4::btn_4)
        .Field("lightBulbs", &Level4::lightBulbs)
        .Field("maxScale", &Level4::maxScale)
        .Field("minScale", &Level4::minScale)
        .Field("maxScaleFor4th", &Level4::maxScaleFor4th)
        .Field("minScaleFor4th", &Level4::minScaleFor4th)
        .Field("zoomSpeed", &Level4::zoomSpeed)
        .Field("isFullScale", &Level4::isFullScale)
        .Field("isWin", &Level4::isWin)
        .Field("initialPinchDistance", &Level4::initialPinchDistance)
        .Field("bulbs", &Level4::bulbs)
        .Field("bulbPosRef", &Level4::bulbPosRef);

    // Four of the five names also occur in Level4. Of the scale limits only maxScaleFor4th is
    // registered, so no lower limit can be set from scene data.
    reg.Register<Level7>()
        .Field("Demand", &Level7::Demand)
        .Field("maxScaleFor4th", &Level7::maxScaleFor4th)
        .Field("isFullScale", &Level7::isFullScale)
        .Field("isWin", &Level7::isWin)
        .Field("initialPinchDistance", &Level7::initialPinchDistance);

    // Registers the plain maxScale and minScale, without the "For4th" pair of Level4.
    reg.Register<Level19>()
        .Field("Answer", &Level19::Answer)
        .Field("OpenBox", &Level19::OpenBox)
        .Field("ClosedBox", &Level19::ClosedBox)
        .Field("btn_1", &Level19::btn_1)
        .Field("ObjBtn", &Level19::ObjBtn)
        .Field("maxScale", &Level19::maxScale)
        .Field("minScale", &Level19::minScale)
        .Field("zoomSpeed", &Level19::zoomSpeed)
        .Field("isFullScale", &Level19::isFullScale)
        .Field("isWin", &Level19::isWin)
        .Field("initialPinchDistance", &Level19::initialPinchDistance);

    // The only block here with three numbered variants of one operation: Candleonoff, Candleonoff1
    // and Candleonoff2 are bound by separate names and take the place of a single call with an
    // index.
    reg.Register<Level12>()
        .Field("red1", &Level12::red1)
        .Field("red2", &Level12::red2)
        .Field("blue", &Level12::blue)
        .Field("wrong", &Level12::wrong)
        .Field("right", &Level12::right)
        .Field("Answerpanel", &Level12::Answerpanel)
        .Field("objectsToShuffle", &Level12::objectsToShuffle)
        .Field("timeActive", &Level12::timeActive)
        .Field("isWin", &Level12::isWin)
        .Field("initialPositions", &Level12::initialPositions)
        .Field("i", &Level12::i)
        .Field("a", &Level12::a)
        .Field("b", &Level12::b)
        .Method("Candleonoff", &Level12::Candleonoff)
        .Method("Candleonoff1", &Level12::Candleonoff1)
        .Method("Candleonoff2", &Level12::Candleonoff2)
        .Method("CheckAns", &Level12::CheckAns)
        .Method("StoreInitialPositions", &Level12::StoreInitialPositions)
        .Method("ShufflePositions", &Level12::ShufflePositions)
        .Method("ResetLevel", &Level12::ResetLevel);

    // Level20_Object and Level20_Pin are component types of their own, so each needs its own
    // registration besides Level20.
    reg.Register<Level20_Object>().Field("TargetScale", &Level20_Object::TargetScale);

    // The four answer fields are written out here and in the levels below because the AnswerLevel
    // helper sits in an unnamed namespace of another source file and cannot be reached. A change
    // to that shared set has to be repeated in these blocks by hand.
    reg.Register<Level20>()
        .Field("Answer_Btn_1", &Level20::Answer_Btn_1)
        .Field("Answer_Btn_2", &Level20::Answer_Btn_2)
        .Field("timeActive", &Level20::timeActive)
        .Field("isWin", &Level20::isWin)
        .Field("rotationAngle", &Level20::rotationAngle)
        .Field("duration", &Level20::duration)
        .Field("rotateMode", &Level20::rotateMode)
        .Field("sizeWiseFrmBtoS", &Level20::sizeWiseFrmBtoS)
        .Field("index", &Level20::index)
        .Field("isPressed", &Level20::isPressed)
        .Method("ButtonPressed", static_cast<ByPath<Level20>>(&Level20::ButtonPressed))
        .Method("ResetBool", &Level20::ResetBool);

    // Two references and no operations; nothing here is callable from a scene.
    reg.Register<Level20_Pin>()
        .Field("player", &Level20_Pin::player)
        .Field("otherUIObject", &Level20_Pin::otherUIObject);

    // ButtonPressed receives a tube as a path. ObjectArg reads such text relative to the
    // component's own object first, as in "Tubes/Tube1", and then from a scene root, as in
    // "Levels/Level27/Tubes/Tube1".
    reg.Register<Level27>()
        .Field("Answer_Btn_1", &Level27::Answer_Btn_1)
        .Field("Answer_Btn_2", &Level27::Answer_Btn_2)
        .Field("timeActive", &Level27::timeActive)
        .Field("isWin", &Level27::isWin)
        .Field("allTubes", &Level27::allTubes)
        .Field("ball", &Level27::ball)
        .Field("isBallSelected", &Level27::isBallSelected)
        .Field("isPressing", &Level27::isPressing)
        .Method("ButtonPressed", static_cast<ByPath<Level27>>(&Level27::ButtonPressed))
        .Method("CheckCondition", &Level27::CheckCondition)
        .Method("Win", &Level27::Win);

    // 13 fields and 5 operations. "Resetlevel" has a small l, unlike "ResetLevel" of Level12, so a
    // binding copied from one level to the other would not match.
    reg.Register<Level15>()
        .Field("Answer_Btn_1", &Level15::Answer_Btn_1)
        .Field("Answer_Btn_2", &Level15::Answer_Btn_2)
        .Field("girl", &Level15::girl)
        .Field("boy", &Level15::boy)
        .Field("Finishline", &Level15::Finishline)
        .Field("Finishline_Boy", &Level15::Finishline_Boy)
        .Field("panel", &Level15::panel)
        .Field("startButton", &Level15::startButton)
        .Field("timeActive", &Level15::timeActive)
        .Field("isWin", &Level15::isWin)
        .Field("startPos_Girl", &Level15::startPos_Girl)
        .Field("startPos_Boy", &Level15::startPos_Boy)
        .Field("pos", &Level15::pos)
        .Method("StartRace", &Level15::StartRace)
        .Method("Check", &Level15::Check)
        .Method("backtoMove", &Level15::backtoMove)
        .Method("SetCOlor", &Level15::SetCOlor)
        .Method("Resetlevel", &Level15::Resetlevel);

    // OnDrop goes through the path cast while ButtonPressed is passed bare, which holds only as
    // long as ButtonPressed has one overload.
    reg.Register<Level16>()
        .Field("Answer_Btn_1", &Level16::Answer_Btn_1)
        .Field("Answer_Btn_2", &Level16::Answer_Btn_2)
        .Field("timeActive", &Level16::timeActive)
        .Field("isWin", &Level16::isWin)
        .Field("Particalss", &Level16::Particalss)
        .Field("mainGlass", &Level16::mainGlass)
        .Method("OnDrop", static_cast<ByPath<Level16>>(&Level16::OnDrop))
        .Method("ButtonPressed", &Level16::ButtonPressed);

    // ButtonPressed and RemovePanels both take a path and need the cast; ChangeColor is registered
    // as it stands.
    reg.Register<Level18>()
        .Field("Answer_Btn_1", &Level18::Answer_Btn_1)
        .Field("Answer_Btn_2", &Level18::Answer_Btn_2)
        .Field("timeActive", &Level18::timeActive)
        .Field("isWin", &Level18::isWin)
        .Field("isPressedAvailabl", &Level18::isPressedAvailabl)
        .Field("myObject", &Level18::myObject)
        .Field("panels", &Level18::panels)
        .Field("objs", &Level18::objs)
        .Field("c1", &Level18::c1)
        .Field("c2", &Level18::c2)
        .Field("Purple", &Level18::Purple)
        .Field("Green", &Level18::Green)
        .Method("ChangeColor", &Level18::ChangeColor)
        .Method("ButtonPressed", static_cast<ByPath<Level18>>(&Level18::ButtonPressed))
        .Method("RemovePanels", static_cast<ByPath<Level18>>(&Level18::RemovePanels));
}
