#pragma once
// The connect-the-points puzzle: draw every edge of a figure in one stroke.
//
// Press on a point (a collider on PointsMask) and, holding, drag the marker
// (EndPointCircle, with its EndPoint) from point to point; every step along a
// free edge draws a segment and uses the edge up in both directions. The
// stroke is complete when ConnectedPoints holds TotalPoints + 1 entries; the
// next frame starts the win sequence (points chime and fade, lines take c1,
// Winparticles, FinalItem, the right selection 0.6 s of game time later).
// Reaching a point whose edges are all drawn before that is a dead end: red
// flash, the segments stay, no more input until the level is loaded again.
// Touching a point that is not a free neighbour gives a short white flash.
// Lifting the finger mid-stroke erases it and frees every edge.
//
// Stage mode (iSlEVEL9): the win hides PREV and shows Next; level99 reports at
// once, level13 shows FinalObjectForlevel13 and reports at once; FinalObject
// shows. A controller inside PREV stops there (its sequences end with it).
// The right selection takes effect once per level, so a second report of the
// same win does nothing.
//
// The paid hint (GetReward, also when the hint power-up is paid) reveals the
// children of Hints in order, one every 0.3 s of real time, each with a pop.
// The pointer is not read while the UI or an overlay holds the press, nor
// while the click blocker is up.
#include <string>
#include <vector>

#include "core/LevelHint.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzles/LineGradient.h"
#include "platform/physics/LayerMask.h"

class Controller : public rb::Component, public LevelHint {
    RB_COMPONENT(Controller)
public:
    static constexpr float kPointScale = 0.0866f;  // a point's rest scale
    static inline rb::Ref<Controller> instance;

    // --- from the scene (and kept by the puzzle) ---
    bool IsDraging = false;
    rb::LayerMask PointsMask;
    rb::Ref<rb::GameObject> CurrentPoint;
    rb::Ref<rb::LineRenderer> Line;
    rb::Ref<rb::LineRenderer> orgLine;
    rb::Ref<rb::GameObject> EndPointCircle;  // child 0 a particle effect, child 1 the glow
    std::vector<rb::Ref<rb::GameObject>> ConnectedPoints;
    int TotalPoints = 0;  // edges of the figure
    rb::Ref<rb::GameObject> Level;  // not read
    rb::Ref<rb::ParticleSystem> HitParticles;
    bool StopController = false;
    bool onetime = false;
    LineGradient c1;  // finished stroke, and while the watch-ad popup is open
    LineGradient c2;  // while hints are shown
    bool UseStartingAnimation = false;
    std::vector<rb::Ref<rb::SpriteRenderer>> StartSprites;
    rb::Ref<rb::GameObject> FlastEffect;
    rb::Ref<rb::GameObject> FlastEffectRed;
    bool FlashAllReadyRuning = false;
    bool FlashAllReadyRuning2 = false;
    rb::Ref<rb::GameObject> HintBtn;
    rb::Ref<rb::GameObject> WatchADPOpUp;  // backdrop; child 0 the panel; its child 0 the confirm button
    rb::Ref<rb::GameObject> WarrningPop;   // same layout
    rb::Ref<rb::GameObject> Hints;         // its children are revealed in order
    rb::Ref<rb::ParticleSystem> Winparticles;
    rb::Ref<rb::GameObject> FinalItem;
    rb::Ref<rb::GameObject> LinePrefab;  // a hidden template with a LineRenderer
    std::vector<rb::Ref<rb::LineRenderer>> CollectedLine;
    std::vector<rb::Ref<rb::GameObject>> TEmpCollectedLine;
    bool ItsTutorial = false;
    rb::Ref<rb::Graphic> Tut1;
    rb::Ref<rb::GameObject> Hand;
    bool iSlEVEL9 = false;
    rb::Ref<rb::GameObject> PREV;
    rb::Ref<rb::GameObject> Next;
    rb::Ref<rb::GameObject> FinalObject;
    rb::Ref<rb::GameObject> FinalObjectForlevel13;
    bool level13 = false;
    bool level99 = false;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnHintPaid() override { GetReward(); }

    // --- operations ---
    void StartingAnimation();
    void Flash(float sec);   // white, real time
    void Flash2(float sec);  // red, real time
    void FadeOutSp();
    void FadeInSp();
    void SetLastPostionLineRender(const rb::GameObject* Pos);
    void AddPointInLineRender(rb::GameObject* PointAdd);
    void PathEnded();
    void SHowHInt();
    void GetReward();
    void Open_WatchPopUP(int i);
    void Close_WatchPopUp();
    void FailedTogetReward();
    void YesWantToWAtchAD() {}

    static void Bind(rb::ComponentTypeBuilder<Controller>& type);

    // "Tutor" reads 0 and this puzzle is the tutorial.
    bool TutorialCondition() const;

private:
    void Press();
    void Release();
    void MarkerOff();
    void WinSequence();
    void PointChime();
    void LinesTake(const LineGradient& gradient);
};
