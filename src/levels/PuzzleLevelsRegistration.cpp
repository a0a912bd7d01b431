/*
 * Registers the puzzle level components and the zoom components with the registry it is given, one
 * call for each type. The header only forward-declares the registry, so its full definition is
 * included here beside the component headers. A type added to this group needs both its include
 * and its Register call.
 */
#include "levels/PuzzleLevelsRegistration.h"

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

void RegisterPuzzleLevelComponents(rb::ComponentRegistry& reg) {
    reg.Register<ZoomController>();
    reg.Register<MobileCameraZoom>();
    reg.Register<CameraZoom>();
    reg.Register<Level4>();
    reg.Register<Level7>();
    reg.Register<Level19>();
    reg.Register<Level12>();
    reg.Register<Level20_Object>();
    reg.Register<Level20>();
    reg.Register<Level20_Pin>();
    reg.Register<Level27>();
    reg.Register<Level15>();
    reg.Register<Level16>();
    reg.Register<Level18>();
}
