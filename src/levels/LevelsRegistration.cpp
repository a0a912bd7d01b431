/*
 * Makes the level components known to the ComponentRegistry. RegisterLevelsComponents goes once
 * through the list, adds the names for rb::RotateMode along the way and ends by handing the same
 * registry to RegisterPuzzleLevelComponents. A new type for this list needs both its header above
 * and a Register line below.
 */
#include "levels/LevelsRegistration.h"

#include "levels/AppleCutCountHandler.h"
#include "levels/CollitionDetect.h"
#include "levels/Leve8Manager.h"
#include "levels/Level11.h"
#include "levels/Level13.h"
#include "levels/Level14.h"
#include "levels/Level17.h"
#include "levels/Level1Handler.h"
#include "levels/Level2.h"
#include "levels/Level21.h"
#include "levels/Level22.h"
#include "levels/Level23.h"
#include "levels/Level24.h"
#include "levels/Level26.h"
#include "levels/Level28.h"
#include "levels/Level29.h"
#include "levels/Level30.h"
#include "levels/Level31.h"
#include "levels/Level4Clicker.h"
#include "levels/Level5.h"
#include "levels/Level6.h"
#include "levels/Level8.h"
#include "levels/Level8Click.h"
#include "levels/LevelObjectClicker.h"
#include "levels/LevelObjectClicker1.h"
#include "levels/LevelObjectClicker2.h"
#include "levels/LevelWinPicture.h"
#include "levels/NExtOnClicker.h"
#include "levels/OBJEOFFF.h"
#include "levels/ObjectClickerLevel37.h"
#include "levels/ObjectOFF.h"
#include "levels/OffValue.h"
#include "levels/OnClick.h"
#include "levels/OnMouseDownCheck.h"
#include "levels/ShakeDetector.h"
#include "levels/oNoffoBJ.h"
#include "levels/PuzzleLevelsRegistration.h"
#include "platform/motion/Tween.h"

// One line a type: each binds its own scene fields in its static Bind.
void RegisterLevelsComponents(rb::ComponentRegistry& registry) {
    // Register gets nothing but the type itself, so the full class must be visible here, which is
    // why its header is included above.
    registry.Register<Level5>();
    registry.Register<Level11>();
    registry.Register<Level13>();
    registry.Register<Level14>();
    registry.Register<Level22>();

    // "FastBeyond360" is the full-angle mode under the name level designers know.
    registry.Enum<rb::RotateMode>({{"Shortest", rb::RotateMode::Shortest},
                                   {"Normal", rb::RotateMode::Normal},
                                   {"Fast", rb::RotateMode::Shortest},
                                   {"FastBeyond360", rb::RotateMode::Normal}});

    // LevelObjectClicker and LevelObjectClicker2 below bind a rotateMode field of the enum just
    // named. For it "Normal" and "FastBeyond360" give one mode, "Shortest" and "Fast" the other.
    // With a rotationAngle of 360 degrees the choice matters: the shortest way there is no turn at
    // all.
    registry.Register<Level1Handler>();
    registry.Register<LevelWinPicture>();
    registry.Register<Leve8Manager>();
    registry.Register<LevelObjectClicker>();
    registry.Register<LevelObjectClicker1>();
    registry.Register<LevelObjectClicker2>();
    registry.Register<ObjectClickerLevel37>();
    registry.Register<Level4Clicker>();
    registry.Register<CollitionDetect>();
    // Not to be confused with Level8 below: this one reads taps on scene objects, the other takes
    // button values, and each has its own bucketPlaced.
    registry.Register<Level8Click>();
    registry.Register<NExtOnClicker>();
    registry.Register<OnMouseDownCheck>();
    registry.Register<OnClick>();
    registry.Register<OBJEOFFF>();
    registry.Register<oNoffoBJ>();
    registry.Register<ObjectOFF>();
    registry.Register<OffValue>();
    registry.Register<Level31>();

    // --- answer buttons ---
    registry.Register<Level2>();
    // Level6 and Level8 start their Bind with BindAnswerFields, so the answer-button fields are
    // bound along with their own.
    registry.Register<Level6>();
    registry.Register<Level8>();
    registry.Register<Level17>();
    registry.Register<Level21>();
    registry.Register<Level23>();
    registry.Register<Level24>();
    registry.Register<Level26>();
    registry.Register<Level28>();
    registry.Register<Level29>();
    registry.Register<Level30>();

    // --- shake and cut ---
    registry.Register<ShakeDetector>();
    registry.Register<AppleCutCountHandler>();

    // The puzzle levels keep a separate list; passing the same registry on brings both lists
    // together.
    RegisterPuzzleLevelComponents(registry);
}
