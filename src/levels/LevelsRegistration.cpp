#include "levels/LevelsRegistration.h"

#include "levels/Leve8Manager.h"
#include "levels/Level1Handler.h"
#include "levels/Level31.h"
#include "levels/Level4Clicker.h"
#include "levels/Level8Click.h"
#include "levels/LevelObjectClicker.h"
#include "levels/LevelObjectClicker1.h"
#include "levels/LevelObjectClicker2.h"
#include "levels/NExtOnClicker.h"
#include "levels/OBJEOFFF.h"
#include "levels/ObjectClickerLevel37.h"
#include "levels/OnClick.h"
#include "levels/OnMouseDownCheck.h"
#include "levels/ObjectOFF.h"
#include "levels/OffValue.h"
#include "levels/oNoffoBJ.h"
#include "platform/motion/Tween.h"

void RegisterLevelsComponents(rb::ComponentRegistry& registry) {
    // "FastBeyond360" is the full-angle mode under the name level designers know.
    registry.Enum<rb::RotateMode>({{"Shortest", rb::RotateMode::Shortest},
                                   {"Normal", rb::RotateMode::Normal},
                                   {"Fast", rb::RotateMode::Shortest},
                                   {"FastBeyond360", rb::RotateMode::Normal}});

    registry.Register<Level1Handler>()
        .Field("SelectionObjs", &Level1Handler::SelectionObjs)
        .Field("Extra", &Level1Handler::Extra)
        .Field("WrongSelection", &Level1Handler::WrongSelection)
        .Field("RightSelection", &Level1Handler::RightSelection)
        .Method("ScalUp", &Level1Handler::ScalUp);

    registry.Register<Leve8Manager>()
        .Field("wrongbukit", &Leve8Manager::wrongbukit)
        .Field("WaterFlow", &Leve8Manager::WaterFlow)
        .Field("WaterPartical", &Leve8Manager::WaterPartical)
        .Method("CallingActivefalse", &Leve8Manager::CallingActivefalse);

    registry.Register<LevelObjectClicker>()
        .Field("CurrentIbject", &LevelObjectClicker::CurrentIbject)
        .Field("StartingScale", &LevelObjectClicker::StartingScale)
        .Field("EndingScale", &LevelObjectClicker::EndingScale)
        .Field("Level1Bool", &LevelObjectClicker::Level1Bool)
        .Field("PlayerScaleUp", &LevelObjectClicker::PlayerScaleUp)
        .Field("CheckForSpriteChange", &LevelObjectClicker::CheckForSpriteChange)
        .Field("TVLevel", &LevelObjectClicker::TVLevel)
        .Field("Boy", &LevelObjectClicker::Boy)
        .Field("BoySadImag", &LevelObjectClicker::BoySadImag)
        .Field("DemandLevelCheck", &LevelObjectClicker::DemandLevelCheck)
        .Field("DemandLevelCheck11", &LevelObjectClicker::DemandLevelCheck11)
        .Field("rotationAngle", &LevelObjectClicker::rotationAngle)
        .Field("duration", &LevelObjectClicker::duration)
        .Field("rotateMode", &LevelObjectClicker::rotateMode)
        .Method("Rotate", &LevelObjectClicker::Rotate)
        .Method("DealyForLevelComplete", &LevelObjectClicker::DealyForLevelComplete);

    registry.Register<LevelObjectClicker1>()
        .Field("CurrentIbject", &LevelObjectClicker1::CurrentIbject)
        .Field("StartingScale", &LevelObjectClicker1::StartingScale)
        .Field("EndingScale", &LevelObjectClicker1::EndingScale)
        .Field("ISCountForEg", &LevelObjectClicker1::ISCountForEg);

    registry.Register<LevelObjectClicker2>()
        .Field("Specificly", &LevelObjectClicker2::Specificly)
        .Field("rotationAngle", &LevelObjectClicker2::rotationAngle)
        .Field("duration", &LevelObjectClicker2::duration)
        .Field("rotateMode", &LevelObjectClicker2::rotateMode)
        .Method("Rotate", &LevelObjectClicker2::Rotate)
        .Method("DealyForLevelComplete", &LevelObjectClicker2::DealyForLevelComplete);

    registry.Register<ObjectClickerLevel37>()
        .Field("StartingScale", &ObjectClickerLevel37::StartingScale)
        .Field("EndingScale", &ObjectClickerLevel37::EndingScale)
        .Field("Bar", &ObjectClickerLevel37::Bar)
        .Field("Bar1", &ObjectClickerLevel37::Bar1)
        .Field("Bar2", &ObjectClickerLevel37::Bar2)
        .Field("isLoading", &ObjectClickerLevel37::isLoading)
        .Field("IsComplete", &ObjectClickerLevel37::IsComplete)
        .Field("ISitLeveltrain", &ObjectClickerLevel37::ISitLeveltrain)
        .Field("Obj1", &ObjectClickerLevel37::Obj1)
        .Field("Obj2", &ObjectClickerLevel37::Obj2)
        .Field("CloudColor", &ObjectClickerLevel37::CloudColor)
        .Field("ISItCloudy", &ObjectClickerLevel37::ISItCloudy);

    registry.Register<Level4Clicker>()
        .Field("Happy", &Level4Clicker::Happy)
        .Field("Sad", &Level4Clicker::Sad)
        .Field("NormalCondition", &Level4Clicker::NormalCondition)
        .Field("Playyer", &Level4Clicker::Playyer)
        .Field("Identity", &Level4Clicker::Identity)
        .Method("DealyForWrongSelection", &Level4Clicker::DealyForWrongSelection);

    registry.Register<Level8Click>()
        .Field("StartingScale", &Level8Click::StartingScale)
        .Field("EndingScale", &Level8Click::EndingScale)
        .Field("waterFillingAnim", &Level8Click::waterFillingAnim)
        .Field("levelManipulator", &Level8Click::levelManipulator)
        .Field("levelManipulatorNumber", &Level8Click::levelManipulatorNumber)
        .Method("ClearLevel", &Level8Click::ClearLevel)
        .Method("Wrong", &Level8Click::Wrong);

    registry.Register<NExtOnClicker>()
        .Field("NextOn", &NExtOnClicker::NextOn)
        .Field("Islast", &NExtOnClicker::Islast)
        .Field("IsRight", &NExtOnClicker::IsRight)
        .Field("MidelValue", &NExtOnClicker::MidelValue)
        .Field("isitBaloon", &NExtOnClicker::isitBaloon);

    registry.Register<OnMouseDownCheck>();
    registry.Register<OnClick>();

    registry.Register<OBJEOFFF>().Field("oBJECT", &OBJEOFFF::oBJECT);
    registry.Register<oNoffoBJ>().Field("oBJECT", &oNoffoBJ::oBJECT);
    registry.Register<ObjectOFF>().Field("Objectf", &ObjectOFF::Objectf);
    registry.Register<OffValue>().Field("Obj", &OffValue::Obj);
    registry.Register<Level31>();
}
