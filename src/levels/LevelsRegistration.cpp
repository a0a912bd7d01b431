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

namespace {
// The fields every answer-button level shares.
template <class T>
rb::ComponentTypeBuilder<T> AnswerLevel(rb::ComponentRegistry& registry) {
    auto builder = registry.Register<T>();
    builder.Field("Answer_Btn_1", &T::Answer_Btn_1)
        .Field("Answer_Btn_2", &T::Answer_Btn_2)
        .Field("timeActive", &T::timeActive)
        .Field("isWin", &T::isWin);
    return builder;
}

// The fields every typed-answer level shares.
template <class T>
rb::ComponentTypeBuilder<T>& TypedAnswerFields(rb::ComponentTypeBuilder<T>& type) {
    return type.Field("Answer_Btn_1", &T::Answer_Btn_1)
        .Field("Answer_Btn_2", &T::Answer_Btn_2)
        .Field("Ans", &T::Ans)
        .Field("timeActive", &T::timeActive)
        .Field("timeActive2", &T::timeActive2)
        .Field("isWin", &T::isWin)
        .Field("val1", &T::val1)
        .Field("val2", &T::val2)
        .Field("val1Available", &T::val1Available)
        .Field("checkValue", &T::checkValue);
}

template <class T>
rb::ComponentTypeBuilder<T>& PadOperations(rb::ComponentTypeBuilder<T>& type) {
    return TypedAnswerFields(type)
        .Method("ButtonPressed", &T::ButtonPressed)
        .Method("CheckAns", &T::CheckAns)
        .Method("CheckAnswer", &T::CheckAnswer);
}

template <class T>
rb::ComponentTypeBuilder<T>& EquationFields(rb::ComponentTypeBuilder<T>& type) {
    return PadOperations(type)
        .Field("EqiattionPanel", &T::EqiattionPanel)
        .Field("AnswerPanel", &T::AnswerPanel)
        .Field("AnsEq1", &T::AnsEq1)
        .Field("AnsEq2", &T::AnsEq2);
}

void RegisterTypedAnswers(rb::ComponentRegistry& registry) {
    auto level5 = registry.Register<Level5>();
    TypedAnswerFields(level5)
        .Field("Text1", &Level5::Text1)
        .Field("Text2", &Level5::Text2)
        .Field("Text3", &Level5::Text3)
        .Field("i", &Level5::i)
        .Method("ButtonPressed", &Level5::ButtonPressed)
        .Method("CheckAnswer", &Level5::CheckAnswer)
        .Method("ButtonClickByIndex", &Level5::ButtonClickByIndex)
        .Method("BackSpace", &Level5::BackSpace)
        .Method("EnterBtnFun", &Level5::EnterBtnFun);
    auto level11 = registry.Register<Level11>();
    EquationFields(level11).Method("BackSpace", &Level11::BackSpace);
    auto level13 = registry.Register<Level13>();
    PadOperations(level13).Method("Clear", &Level13::Clear);
    auto level14 = registry.Register<Level14>();
    PadOperations(level14).Method("Clear", &Level14::Clear);
    auto level22 = registry.Register<Level22>();
    EquationFields(level22).Method("Disappear", &Level22::Disappear);
}

} // namespace

void RegisterLevelsComponents(rb::ComponentRegistry& registry) {
    RegisterTypedAnswers(registry);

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

    registry.Register<LevelWinPicture>()
        .Field("Show", &LevelWinPicture::Show)
        .Field("Hide", &LevelWinPicture::Hide);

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

    registry.Register<CollitionDetect>();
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
    AnswerLevel<Level2>(registry)
        .Field("hedgeohog", &Level2::hedgeohog)
        .Field("hedgeohogRefPos", &Level2::hedgeohogRefPos)
        .Field("otherObjects", &Level2::otherObjects)
        .Field("level25", &Level2::level25)
        .Field("thunderStorm", &Level2::thunderStorm)
        .Method("ButtonPressed", &Level2::ButtonPressed);

    AnswerLevel<Level6>(registry)
        .Field("Particalsss", &Level6::Particalsss)
        .Field("simple_1", &Level6::simple_1)
        .Field("simple_2", &Level6::simple_2)
        .Field("simple_3", &Level6::simple_3)
        .Field("a", &Level6::a)
        .Field("egg", &Level6::egg)
        .Field("punch", &Level6::punch)
        .Field("duration", &Level6::duration)
        .Method("ButtonPressed", &Level6::ButtonPressed);

    AnswerLevel<Level8>(registry)
        .Field("smallBucket", &Level8::smallBucket)
        .Field("smallBucketTorn", &Level8::smallBucketTorn)
        .Field("_animator", &Level8::_animator)
        .Field("bucketWater", &Level8::bucketWater)
        .Field("bucketPlaced", &Level8::bucketPlaced)
        .Method("ButtonPressed", &Level8::ButtonPressed)
        .Method("BucketPlaced", &Level8::BucketPlaced)
        .Method("AnimateWAter", &Level8::AnimateWAter);

    AnswerLevel<Level17>(registry)
        .Field("particalss", &Level17::particalss)
        .Field("val", &Level17::val)
        .Field("parts", &Level17::parts)
        .Field("dino", &Level17::dino)
        .Field("dinohogRefPos", &Level17::dinohogRefPos)
        .Method("ButtonPressed", &Level17::ButtonPressed);

    // A click binding cannot carry an object: the runaway button passes the
    // path of its own element from the level's object.
    AnswerLevel<Level21>(registry)
        .Method("ButtonPressed", static_cast<void (Level21::*)(std::string)>(&Level21::ButtonPressed))
        .Method("Win", &Level21::Win);

    AnswerLevel<Level23>(registry)
        .Field("Cat", &Level23::Cat)
        .Method("Win", &Level23::Win)
        .Method("False", &Level23::False);

    AnswerLevel<Level24>(registry).Method("Win", &Level24::Win).Method("False", &Level24::False);

    AnswerLevel<Level26>(registry)
        .Field("button1", &Level26::button1)
        .Field("button2", &Level26::button2)
        .Field("a", &Level26::a)
        .Method("ButtonPressed", &Level26::ButtonPressed)
        .Method("Win", &Level26::Win);

    AnswerLevel<Level28>(registry)
        .Field("allThings", &Level28::allThings)
        .Field("MachineClosed", &Level28::MachineClosed)
        .Field("index", &Level28::index)
        .Field("Button", &Level28::Button)
        .Method("Win", &Level28::Win)
        .Method("ClickWasing", &Level28::ClickWasing)
        .Method("False", &Level28::False);

    AnswerLevel<Level29>(registry)
        .Field("giraffe", &Level29::giraffe)
        .Field("giraffeHappy", &Level29::giraffeHappy)
        .Field("giraafeSad", &Level29::giraafeSad)
        .Method("Win", &Level29::Win)
        .Method("False", &Level29::False);

    AnswerLevel<Level30>(registry)
        .Field("index", &Level30::index)
        .Method("AdanaceIndex", &Level30::AdanaceIndex)
        .Method("Win", &Level30::Win)
        .Method("False", &Level30::False);

    // --- shake and cut ---
    registry.Register<ShakeDetector>()
        .Field("shakeDetectionThreshold", &ShakeDetector::shakeDetectionThreshold)
        .Field("minShakeInterval", &ShakeDetector::minShakeInterval)
        .Field("Obj", &ShakeDetector::Obj)
        .Field("Stone", &ShakeDetector::Stone);
    registry.Register<AppleCutCountHandler>()
        .Field("counterText", &AppleCutCountHandler::counterText)
        .Field("plusButton", &AppleCutCountHandler::plusButton)
        .Field("minusButton", &AppleCutCountHandler::minusButton)
        .Field("TickButton", &AppleCutCountHandler::TickButton)
        .Field("counterValue", &AppleCutCountHandler::counterValue)
        .Field("counterValue2", &AppleCutCountHandler::counterValue2)
        .Method("OnPlusButtonClicked", &AppleCutCountHandler::OnPlusButtonClicked)
        .Method("OnMinusButtonClicked", &AppleCutCountHandler::OnMinusButtonClicked)
        .Method("TickButtonfun", &AppleCutCountHandler::TickButtonfun)
        .Method("UpdateCounterText", &AppleCutCountHandler::UpdateCounterText);

    RegisterPuzzleLevelComponents(registry);
}
