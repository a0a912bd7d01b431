/*
 * Enters the puzzle components in the component registry, pairing names with their fields and
 * methods. RegisterPuzzlesComponents is the way in: it registers some types itself and passes the
 * same registry to three helpers for the rest. The names are plain strings, so renaming a member
 * in C++ leaves its registered name as it was until the string is changed too.
 */
#include "puzzles/PuzzlesRegistration.h"

#include "puzzles/Controller.h"
#include "puzzles/Controller2.h"
#include "puzzles/CurvedLineDrawer.h"
#include "puzzles/DynamicLineDrawer.h"
#include "puzzles/EndPoint.h"
#include "puzzles/FoundShapeReport.h"
#include "puzzles/LaserReflector.h"
#include "puzzles/LaserSource.h"
#include "puzzles/LaserTarget.h"
#include "puzzles/ObjectMatchForm.h"
#include "puzzles/ObjectMatchingGame.h"
#include "puzzles/ObjectMatchingGame1.h"
#include "puzzles/PointConnect.h"
#include "puzzles/PointProperty.h"
#include "puzzles/RandomizeCards.h"
#include "puzzles/TrainController.h"

namespace {

// The alias `C` is local to this function. A wrong member behind `&C::` does not compile, but a
// misspelt string does, so the strings need the closer look.
void RegisterConnectThePoints(rb::ComponentRegistry& registry) {
    using C = Controller;
    // Odd spellings such as "FlastEffect" and "WarrningPop" follow the members. Correcting a
    // string here changes the name the registry knows, and data that still uses the old one would
    // no longer match it.
    registry.Register<Controller>()
        .Field("PointsMask", &C::PointsMask)
        .Field("Line", &C::Line)
        .Field("EndPointCircle", &C::EndPointCircle)
        .Field("TotalPoints", &C::TotalPoints)
        .Field("Level", &C::Level)
        .Field("HitParticles", &C::HitParticles)
        .Field("c1", &C::c1)
        .Field("c2", &C::c2)
        .Field("UseStartingAnimation", &C::UseStartingAnimation)
        .Field("StartSprites", &C::StartSprites)
        .Field("FlastEffect", &C::FlastEffect)
        .Field("FlastEffectRed", &C::FlastEffectRed)
        .Field("HintBtn", &C::HintBtn)
        .Field("WatchADPOpUp", &C::WatchADPOpUp)
        .Field("WarrningPop", &C::WarrningPop)
        .Field("Hints", &C::Hints)
        .Field("Winparticles", &C::Winparticles)
        .Field("FinalItem", &C::FinalItem)
        .Field("LinePrefab", &C::LinePrefab)
        .Field("ItsTutorial", &C::ItsTutorial)
        .Field("Tut1", &C::Tut1)
        .Field("Hand", &C::Hand)
        .Field("iSlEVEL9", &C::iSlEVEL9)
        .Field("PREV", &C::PREV)
        .Field("Next", &C::Next)
        .Field("FinalObject", &C::FinalObject)
        .Field("FinalObjectForlevel13", &C::FinalObjectForlevel13)
        .Field("level13", &C::level13)
        .Field("level99", &C::level99)
        .Method("StartingAnimation", &C::StartingAnimation)
        .Method("GetReward", &C::GetReward)
        .Method("Open_WatchPopUP", &C::Open_WatchPopUP)
        .Method("Close_WatchPopUp", &C::Close_WatchPopUp)
        .Method("FailedTogetReward", &C::FailedTogetReward)
        .Method("YesWantToWAtchAD", &C::YesWantToWAtchAD);

    // Each entry of pointbrain takes the form that PointBrain's own codec parses. PointConnectable
    // has no entry: OnStart sets it to false, and ActiveAll, CloseAll and ResetAll on neighbouring
    // points change it later.
    registry.Register<PointProperty>().Field("pointbrain", &PointProperty::pointbrain);
    // Registered by type alone, with no field or method names.
    registry.Register<EndPoint>();
    // The three path flags can be set one by one through these names; only the marking methods
    // keep them exclusive. PointIsBlock has no entry, and OnStart sets it to false.
    registry.Register<PointConnect>()
        .Field("MainPoint", &PointConnect::MainPoint)
        .Field("OtherPoints", &PointConnect::OtherPoints)
        .Field("TempPoints", &PointConnect::TempPoints)
        .Field("SingalDecisionPAthbr", &PointConnect::SingalDecisionPAthbr)
        .Field("MultiDecisionPAthbr", &PointConnect::MultiDecisionPAthbr)
        .Field("TempPathPoint", &PointConnect::TempPathPoint)
        .Method("SingalDecisionPAth", &PointConnect::SingalDecisionPAth)
        .Method("MultiDecisionPath", &PointConnect::MultiDecisionPath)
        .Method("TemporayPath", &PointConnect::TemporayPath)
        .Method("GenrateTempPath", &PointConnect::GenrateTempPath);
}

// Many names here, such as "HintBtn" and "GetReward", are also registered for Controller. Here `C`
// stands for Controller2, so the same text leads to a different class's member, and a change to
// one list does not reach the other.
void RegisterGridShape(rb::ComponentRegistry& registry) {
    using C = Controller2;
    registry.Register<Controller2>()
        .Field("PointsMask", &C::PointsMask)
        .Field("totalitem", &C::totalitem)
        .Field("AllSprite", &C::AllSprite)
        .Field("ORginalGrid", &C::ORginalGrid)
        .Field("GridActive", &C::GridActive)
        .Field("HintGrids", &C::HintGrids)
        .Field("Matches", &C::Matches)
        .Field("HintBtn", &C::HintBtn)
        .Field("WatchADPOpUp", &C::WatchADPOpUp)
        .Field("WarrningPop", &C::WarrningPop)
        .Field("Hints", &C::Hints)
        .Field("Shape", &C::Shape)
        .Field("Destroyparticles", &C::Destroyparticles)
        .Field("Winparticles", &C::Winparticles)
        .Field("FlastEffectRed", &C::FlastEffectRed)
        .Field("square", &C::square)
        .Method("GetReward", &C::GetReward)
        .Method("Open_WatchPopUP", &C::Open_WatchPopUP)
        .Method("Close_WatchPopUp", &C::Close_WatchPopUp)
        .Method("FailedTogetReward", &C::FailedTogetReward)
        .Method("YesWantToWAtchAD", &C::YesWantToWAtchAD)
        .Method("OnFailedt", &C::OnFailedt);
    // This "Grid" is a field of the component. The equally named key inside a MatchGrid object is
    // read by that type's codec and does not depend on this entry.
    registry.Register<FoundShapeReport>().Field("Grid", &FoundShapeReport::Grid);
}

void RegisterMatching(rb::ComponentRegistry& registry) {
    // matchId is registered here and on both line components because MatchLine::OnMatchingForm
    // compares the two sides. A line with 3 freezes over a form with 3 and not over one with 4.
    // Both sides default to 0, so a line and a form left unset also match.
    registry.Register<ObjectMatchForm>().Field("matchId", &ObjectMatchForm::matchId);
    using G = ObjectMatchingGame;
    // lineRenderer and edgeCollider have no entry, since OnStart fetches them from the owner and
    // would overwrite anything set before. `Other` refers to the same component type, so two lines
    // can name each other and take turns.
    registry.Register<ObjectMatchingGame>()
        .Field("Layer", &G::Layer)
        .Field("matchId", &G::matchId)
        .Field("Collideron", &G::Collideron)
        .Field("FinalObject", &G::FinalObject)
        .Field("Other", &G::Other);
    using G1 = ObjectMatchingGame1;
    // FinalObject is a circle collider here but a box collider in ObjectMatchingGame, so equal
    // names do not mean equal types. The counters ii and firstTime have no entry: OnStart sets ii
    // to 0, and firstTime starts from its initialiser.
    registry.Register<ObjectMatchingGame1>()
        .Field("Layer", &G1::Layer)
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
    registry.Register<RandomizeCards>()
        .Field("offsetV", &RandomizeCards::offsetV)
        .Field("offsetH", &RandomizeCards::offsetH)
        .Field("cardsTop", &RandomizeCards::cardsTop)
        .Field("cardsBottom", &RandomizeCards::cardsBottom);
}

} // namespace

// A new puzzle component needs its header included above and one Register call, here or in a
// helper. Each type is registered once in the whole run.
void RegisterPuzzlesComponents(rb::ComponentRegistry& registry) {
    registry.Register<TrainController>()
        .Field("targetSize", &TrainController::targetSize)
        .Field("growthSpeed", &TrainController::growthSpeed)
        .Field("Ischeck", &TrainController::Ischeck)
        .Method("DealyForSceneReload", &TrainController::DealyForSceneReload);

    // Here lineRenderer is set by name, unlike in the two match line components, which look theirs
    // up on their own object.
    registry.Register<DynamicLineDrawer>().Field("lineRenderer", &DynamicLineDrawer::lineRenderer);
    registry.Register<CurvedLineDrawer>()
        .Field("lineSegmentSize", &CurvedLineDrawer::lineSegmentSize)
        .Method("FinishDrawing", &CurvedLineDrawer::FinishDrawing);

    // The helpers share nothing but the registry, and no type occurs in two of them.
    RegisterConnectThePoints(registry);
    RegisterGridShape(registry);
    RegisterMatching(registry);

    registry.Register<LaserSource>().Field("laserStartPoint", &LaserSource::laserStartPoint);
    registry.Register<LaserReflector>()
        .Field("rotationSpeed", &LaserReflector::rotationSpeed)
        .Field("IcheckForCompleteGame", &LaserReflector::IcheckForCompleteGame)
        .Method("CloseRay", &LaserReflector::CloseRay);
    // Glow is the only entry; the private litFrame_ and hit_ start from their initialisers.
    registry.Register<LaserTarget>().Field("Glow", &LaserTarget::Glow);
}
