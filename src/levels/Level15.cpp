/*
 * Runs a race between two UI objects and judges it by where their finish lines stand. OnStart
 * stores the resting places, StartRace sets the runners moving, and the end of the girl's run
 * calls Check, which compares the x of both lines. After a loss OnWrongHidden calls Resetlevel,
 * which restores the stored runner places for another try, so OnStart has to run first.
 */
#include "levels/Level15.h"

#include <cmath>
#include <utility>

#include "core/GameplayHandler.h"
#include "core/SoundManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Time.h"
#include "platform/motion/Tween.h"
#include "platform/scene/World.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
// Layout positions carry float error, so 300.0004 matches 300 while 300.01 does not.
bool SameX(float a, float b) { return std::fabs(a - b) < 1e-3f; }
glm::vec2 Anchored(const rb::Ref<rb::GameObject>& o) {
    return o && o->HasRect() ? std::as_const(*o).Rect()->anchoredPosition : glm::vec2(0);
}
} // namespace

// Scales the world speed by the main camera: at 100 pixels per unit, 5 becomes 500 pixels per
// second. Without an orthographic camera of positive size the plain 5 is returned.
float Level15::RunSpeedPixels() {
    rb::Camera* camera = rb::Camera::Main();
    if (!camera || !camera->orthographic || camera->orthographicSize <= 0) return kRunSpeed;
    return kRunSpeed * camera->MakeView().PixelsPerUnit(0);
}

void Level15::OnStart() {
    if (rb::World* w = Owner().GetWorld()) rb::Canvas::LayoutAll(*w);  // UI places are current
    if (Finishline) pos = Finishline->Position();
    startPos_Girl = Anchored(girl);
    startPos_Boy = Anchored(boy);
    timeActive = 1;
}

void Level15::StartRace() {
    if (startButton) startButton->SetActive(false);
    const float speed = RunSpeedPixels();
    if (boy && Finishline_Boy && Finishline_Boy->Child(0))
        rb::Tweens::Move(boy.Get(), Finishline_Boy->Child(0)->Position(), speed).SetSpeedBased().SetEase(rb::Ease::Linear);
    // Only the girl's tween calls back, so the race is judged on her arrival, wherever the boy is
    // by then.
    if (girl && Finishline && Finishline->Child(0))
        rb::Tweens::Move(girl.Get(), Finishline->Child(0)->Position(), speed)
            .SetSpeedBased()
            .SetEase(rb::Ease::Linear)
            .OnComplete([this] { Check(); });
}

void Level15::Check() {
    if (isWin) {
        if (Answer_Btn_2) Answer_Btn_2->SetActive(true);
        if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
        return;
    }
    if (Answer_Btn_1) Answer_Btn_1->SetActive(false);
    if (Answer_Btn_2) Answer_Btn_2->SetActive(false);
    auto* sound = SoundManager::instance.Get();
    // Lines at x 400 and 650 win; both at 400 lose, and so does a missing line.
    if (Finishline && Finishline_Boy && !SameX(Finishline->Position().x, Finishline_Boy->Position().x)) {
        isWin = true;
        if (Answer_Btn_2) Answer_Btn_2->SetActive(true);
        if (sound) sound->PlayEffect(sound->SelectionClick);
        if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
    } else {
        if (sound) sound->PlayEffect(sound->OnFail);
        if (Answer_Btn_1) Answer_Btn_1->SetActive(true);
    }
    timeActive = 1;
}

void Level15::backtoMove() {
    if (!Finishline) return;
    // A line whose x matches the panel's counts as dropped there and stays; otherwise it glides
    // back to the place stored in OnStart.
    if (panel && SameX(Finishline->Position().x, panel->Owner().Position().x)) return;
    rb::Tweens::Move(Finishline.Get(), pos, kBackSeconds);
}

void Level15::SetCOlor(float a) {
    if (panel) panel->color = {1, 1, 1, a};
}

void Level15::Resetlevel() {
    SetCOlor(0);
    // Running tweens are stopped before the positions are written, or they would carry the runners
    // off again.
    for (auto* runner : {girl.Get(), boy.Get()})
        if (runner) rb::Tweens::Kill(runner);
    if (girl && girl->Rect()) girl->Rect()->anchoredPosition = startPos_Girl;
    if (boy && boy->Rect()) boy->Rect()->anchoredPosition = startPos_Boy;
    if (startButton) startButton->SetActive(true);
}

void Level15::Bind(rb::ComponentTypeBuilder<Level15>& type) {
    type.Field("Answer_Btn_1", &Level15::Answer_Btn_1)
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
}
