#pragma once
// The grid shape puzzle: swipe out a hidden shape on a grid of cells.
//
// While the finger is held, every cell under it (a collider on PointsMask)
// lights its overlay (GridActive, named like the cell) and joins the swipe
// once (its collider is off until the finger lifts). When the first
// `totalitem` cells of the swipe all belong to one of the Matches, the shape
// is found: input stops, and the next frame runs the found-shape sequence
// once (Shape hides, every other cell fades, the backdrop and AllSprite fade,
// Winparticles). Lifting the finger before that clears the swipe.
//
// The paid hint (GetReward, also when the hint power-up is paid) blinks the
// HintGrids overlays of one accepted shape chosen at random.
//
// The H key runs the found-shape sequence at once with the current swipe (a
// layout aid); it does not count as a found shape. A failure (OnFailedt)
// stops input with the red flash and never plays the found-shape sequence.
// The component reports nothing itself: FoundShapeReport tells the gameplay
// flow about a found shape.
#include <vector>

#include "core/LevelHint.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzles/MatchGrid.h"
#include "platform/physics/LayerMask.h"

class Controller2 : public rb::Component, public LevelHint {
    RB_COMPONENT(Controller2)
public:
    static inline rb::Ref<Controller2> instance;

    // --- from the scene (and kept by the puzzle) ---
    rb::LayerMask PointsMask;
    int totalitem = 0;  // cells in a shape
    std::vector<rb::Ref<rb::SpriteRenderer>> AllSprite;
    std::vector<rb::Ref<rb::GameObject>> ORginalGrid;  // every cell: a sprite and a 2D collider
    std::vector<rb::Ref<rb::GameObject>> GridActive;   // highlight overlays, named like the cells
    std::vector<rb::Ref<rb::GameObject>> GetSHape;     // cells of the live swipe, in order
    std::vector<rb::Ref<rb::GameObject>> HintGrids;    // hint overlays, named like the cells
    std::vector<MatchGrid> Matches;
    int count = 0;
    std::vector<rb::Ref<rb::GameObject>> Rantemp;
    std::vector<rb::Ref<rb::GameObject>> TempHOld;
    std::vector<rb::Ref<rb::GameObject>> TempHOld2;  // not used
    rb::Ref<rb::GameObject> HintBtn;
    rb::Ref<rb::GameObject> WatchADPOpUp;
    rb::Ref<rb::GameObject> WarrningPop;
    rb::Ref<rb::GameObject> Hints;
    bool StopController = false;
    bool onec = false;
    rb::Ref<rb::GameObject> Shape;
    rb::Ref<rb::ParticleSystem> Destroyparticles;  // not used
    rb::Ref<rb::ParticleSystem> Winparticles;
    bool FlashAllReadyRuning2 = false;
    rb::Ref<rb::GameObject> FlastEffectRed;
    rb::Ref<rb::SpriteRenderer> square;  // backdrop, alpha 0.2 in play

    void OnCreate() override { instance = this; }
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnHintPaid() override { GetReward(); }

    // --- operations ---
    void ActiveGrid(const rb::GameObject* st);
    void ActiveGridOFf(const rb::GameObject* st);
    void RestGrid();
    void CheckMatch();
    void Droptiles();
    void ActiveHint();
    void FadeOutSp();
    void FadeInSp();
    void GetReward();
    void Open_WatchPopUP(int i);
    void Close_WatchPopUp();
    void FailedTogetReward();
    void YesWantToWAtchAD() {}
    void Flash2(float sec);
    void OnFailedt();

    static void Bind(rb::ComponentTypeBuilder<Controller2>& type);

    // A swipe matched one of the shapes (not the H key, not a failure).
    bool ShapeFound() const { return found_; }

private:
    bool found_ = false;
    bool failed_ = false;
};
