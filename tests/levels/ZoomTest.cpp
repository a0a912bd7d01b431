// Wheel and pinch zoom: the zoom components' limits and lock, the pinch read
// from two touches whatever their ids, and the three pinch levels.
#include <gtest/gtest.h>

#include <vector>

#include "levels/CameraZoom.h"
#include "levels/Level19.h"
#include "levels/Level4.h"
#include "levels/Level7.h"
#include "levels/MobileCameraZoom.h"
#include "levels/PuzzleWorld.h"
#include "levels/ZoomController.h"
#include "platform/scene/Log.h"
#include "platform/ui/UiButton.h"

namespace {

using Ev = rb::InputEvent::Type;

// Fingers with the given ids on a horizontal line through the centre, moved
// from one spread to another over `frames` frames, then lifted.
void Fingers(PuzzleWorld& w, const std::vector<int64_t>& ids, float from, float to, int frames) {
    // The fingers sit evenly about x 360, with spread as the gap between neighbours: two at spread
    // 300 land on 210 and 510, and three at spread 100 on 260, 360 and 460. One finger stays at
    // 360 whatever the spread, so the one-finger case never moves.
    auto place = [&](float spread, Ev type) {
        for (size_t i = 0; i < ids.size(); ++i) {
            const float x = 360 + (float(i) - float(ids.size() - 1) / 2) * spread;
            rb::Input::Feed(rb::InputEvent::Touch(type, ids[i], {x, 400}));
        }
    };
    // The touches get a frame of their own at the starting spread, so that the first move is
    // measured from a known distance.
    place(from, Ev::TouchDown);
    w.Frames(1);
    for (int f = 1; f <= frames; ++f) {
        // Positions are computed from the start rather than summed, so the last step lands on the
        // final spread: 300 to 100 over 10 frames closes 20 px a frame. The lift then happens at
        // that same spread and adds no movement.
        place(from + (to - from) * float(f) / float(frames), Ev::TouchMove);
        w.Frames(1);
    }
    place(to, Ev::TouchUp);
    w.Frames(1);
}

struct PinchCase {
    const char* name;
    std::vector<int64_t> ids;
    float from, to;
    float size;  // orthographic size after, from 5 at 0.01 per pixel
};

// Each case starts from size 5. Closing 300 to 100 is 200 px, which at 0.01 adds 2 and gives 7.
// Opening 100 to 700 would give 5 - 6 = -1, so the expected 2 is the lower limit. One or three
// fingers leave the size alone, even though the spread passed in changes.
TEST(PinchTest, TheCameraZoomReadsExactlyTwoTouchesWhateverTheirIds) {
    const PinchCase cases[] = {
        {"together: shows more", {7, 42}, 300, 100, 7},
        {"apart: zooms in", {3, 9}, 100, 300, 3},
        {"apart past the limit", {1, 2}, 100, 700, 2},
        {"one finger", {5}, 100, 300, 5},
        {"three fingers", {1, 2, 3}, 300, 100, 5},
    };
    for (const auto& c : cases) {
        PuzzleWorld w;
        auto* camera = rb::Camera::Main();
        camera->orthographicSize = 5;
        auto* zoom = w.world.CreateObject("Zoom")->AddComponent<MobileCameraZoom>();
        zoom->mainCamera = camera;
        zoom->zoomSpeed = 0.01f;
        w.Frames(1);
        Fingers(w, c.ids, c.from, c.to, 10);
        // The size is built up over ten float steps, so it is compared with a small tolerance.
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3) << c.name;
    }
}

// A level's own zoom has no camera assigned in its prefab: it zooms the
// scene's main camera, in the gameplay scene and in its stage scene alike.
TEST(PinchTest, AnUnassignedZoomPinchesTheScenesMainCamera) {
    PuzzleWorld w;
    auto* camera = rb::Camera::Main();
    camera->orthographicSize = 5;
    // mainCamera is left unset on purpose; the component has to find the camera itself.
    auto* zoom = w.world.CreateObject("Zoom")->AddComponent<MobileCameraZoom>();
    zoom->zoomSpeed = 0.01f;
    int said = 0;
    // The sink counts messages equal to this exact text, so a change to the wording in the
    // component would make the zero check below pass without testing anything.
    int sink = rb::Log::AddSink([&](rb::LogLevel, std::string_view, std::string_view message) {
        said += message == "Main camera is not assigned.";
    });
    w.Frames(1);
    Fingers(w, {1, 2}, 300, 100, 10);
    // The sink holds a reference to the local counter, so it has to be removed before the test
    // returns.
    rb::Log::RemoveSink(sink);
    EXPECT_EQ(said, 0);
    EXPECT_GT(camera->orthographicSize, 5.f);  // fingers together show more
}

TEST(PinchTest, APanelOverTheLevelTakesThePinchAndTheWheel) {
    PuzzleWorld w;
    auto* camera = rb::Camera::Main();
    auto* zoom = w.world.CreateObject("Zoom")->AddComponent<MobileCameraZoom>();
    zoom->mainCamera = camera;
    auto* garden = w.world.CreateObject("Garden")->AddComponent<ZoomController>();
    // Offsets run from the screen centre, (360, 640): -240 puts the panel's middle at y 400, the
    // height Fingers uses, and its height of 300 covers y 250 to 550.
    w.Element("Panel", {0, -240}, {720, 300});  // under the fingers and the pointer
    w.Frames(1);
    Fingers(w, {1, 2}, 300, 100, 10);
    // The test never sets the size, so 6.4 is the camera's starting value, left as it was by the
    // pinch.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.4f);
    // The pointer is moved over the panel before the wheel turns, because the fingers do not place
    // it there.
    rb::Input::Feed(rb::InputEvent::Pointer(Ev::PointerMove, {360, 400}));
    w.hands.Wheel(1);
    w.Frames(1);
    // 0.1 is the size ZoomController settles on in its first frame; a notch that got through would
    // have made it 0.2.
    EXPECT_FLOAT_EQ(garden->targetSize, 0.1f);
}

struct ScaleCase {
    const char* name;
    std::vector<float> wheel;      // notches, one frame each
    float pinchFrom, pinchTo;      // 0, 0: no pinch
    float size;
    bool canZoom;
};

// A notch is worth 0.1, so three from 0.1 would reach 0.4; the size is held at 0.3177 and canZoom
// turns false, after which neither wheel nor pinch brings it down. The spreading case opens 60 px
// in one second: at 0.1 per pixel per second and frames of 1/60 s that adds 60 × 0.1 / 60 = 0.1,
// giving 0.2.
TEST(ZoomControllerTest, WheelAndPinchStayWithinTheLimitsAndTheLargestSizeLocks) {
    const ScaleCase cases[] = {
        {"the first frame lifts 0.08 to the smallest size", {}, 0, 0, 0.1f, true},
        {"a wheel notch up", {1}, 0, 0, 0.2f, true},
        {"up then down", {1, -1}, 0, 0, 0.1f, true},
        {"never below the smallest", {-1, -1}, 0, 0, 0.1f, true},
        {"three notches reach the largest and lock", {1, 1, 1}, 0, 0, 0.3177f, false},
        {"locked: the wheel down does nothing", {1, 1, 1, -1, -1}, 0, 0, 0.3177f, false},
        {"spreading enlarges (0.1 per pixel per second)", {}, 100, 160, 0.2f, true},
        {"pinching together at the smallest stays", {}, 300, 100, 0.1f, true},
        {"locked: a pinch together does nothing", {1, 1, 1}, 300, 100, 0.3177f, false},
    };
    for (const auto& c : cases) {
        PuzzleWorld w;
        auto* o = w.world.CreateObject("Garden");
        auto* zoom = o->AddComponent<ZoomController>();
        // This frame comes before any input so that the lift to the smallest size is done and each
        // notch counts from 0.1.
        w.Frames(1);
        for (float notches : c.wheel) {
            w.hands.Wheel(notches);
            w.Frames(1);
        }
        // The wheel runs before the pinch, which lets a case lock the size first and then try to
        // pinch it.
        if (c.pinchFrom > 0) {
            w.hands.Pinch({360, 640}, c.pinchFrom, c.pinchTo, 1.0);
            w.Play();
        }
        EXPECT_NEAR(zoom->targetSize, c.size, 2e-3) << c.name;
        // The object's scale must match the target by the end of the run, not just the stored
        // number.
        EXPECT_NEAR(o->LocalScale().x, c.size, 2e-3) << c.name;
        EXPECT_EQ(zoom->canZoom, c.canZoom) << c.name;
    }
}

TEST(CameraZoomTest, WheelStepsTheFieldOfViewWithinItsLimits) {
    PuzzleWorld w;
    auto* cam = w.world.CreateObject("FreeWalk")->AddComponent<rb::Camera>();
    cam->fieldOfView = 60;
    auto* zoom = cam->Owner().AddComponent<CameraZoom>();
    // The camera is never assigned here: the component takes the one on its own object. The steps
    // below depend on that, so the test stops if it fails.
    ASSERT_EQ(zoom->cameraFreeWalk.Get(), cam);
    // A notch up narrows the view by 20 and a notch down widens it by 20. From 20 the next step
    // would reach 0 but is held at 10, and the step back then counts from 10 to give 30.
    const std::pair<float, float> steps[] = {{1, 40}, {1, 20}, {1, 10}, {1, 10}, {-1, 30}};
    for (auto [notches, fov] : steps) {
        w.hands.Wheel(notches);
        w.Frames(1);
        EXPECT_FLOAT_EQ(cam->fieldOfView, fov);
    }
    // Ten steps out from 30 would reach 230, so the result shows the upper limit of 160.
    for (int i = 0; i < 10; ++i) zoom->ZoomOut();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 160);
}

class PinchLevelTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each one starts with its own
    // world.
    PuzzleWorld w;
};

TEST_F(PinchLevelTest, Level4GrowsTheFourthSwitchToFullSizeThenWaitsForEveryBulb) {
    auto* level = w.world.CreateObject("Level4")->AddComponent<Level4>();
    rb::GameObject* switches[4];
    // The fourth switch starts at 35 and the others at 250, so one shared pinch amount shows their
    // different limits.
    for (int i = 0; i < 4; ++i) switches[i] = w.Element("Switch" + std::to_string(i + 1), {-300.0f + 200 * i, -400}, {i == 3 ? 35.0f : 250.0f, i == 3 ? 35.0f : 250.0f});
    auto* button4 = switches[3]->AddComponent<rb::UiButton>();
    button4->interactable = false;
    level->btn_1 = switches[0], level->btn_2 = switches[1], level->btn_3 = switches[2], level->btn_4 = switches[3];
    level->switch_4 = button4;
    level->zoomSpeed = 0.3f;
    for (int i = 0; i < 4; ++i) level->lightBulbs.emplace_back(w.Hidden("Bulb" + std::to_string(i)));
    level->Answer = w.Hidden("Answer");
    w.Frames(1);

    w.hands.Pinch({360, 1000}, 100, 300, 0.5);  // +60 for all four
    w.Play();
    EXPECT_NEAR(switches[0]->Rect()->sizeDelta.x, 310, 0.5f);
    EXPECT_NEAR(switches[3]->Rect()->sizeDelta.x, 95, 0.5f);
    EXPECT_FALSE(button4->interactable);
    // 600 px at 0.3 adds 180. The first switch would go from 310 to 490 and stops at 350; the
    // fourth would go from 95 to 275 and stops at 200, which also makes its button usable.
    w.hands.Pinch({360, 1000}, 100, 700, 1.0);
    w.Play();
    EXPECT_FLOAT_EQ(switches[0]->Rect()->sizeDelta.x, 350);
    EXPECT_FLOAT_EQ(switches[3]->Rect()->sizeDelta.x, 200);
    EXPECT_TRUE(button4->interactable);
    EXPECT_TRUE(level->isFullScale);
    w.hands.Pinch({360, 1000}, 700, 100, 0.5);  // frozen now
    w.Play();
    EXPECT_FLOAT_EQ(switches[3]->Rect()->sizeDelta.x, 200);

    // Full size alone does not solve the level. With three of the four bulbs lit a whole second
    // passes without a win, and lighting the last one wins within a frame.
    for (int i = 0; i < 3; ++i) level->lightBulbs[size_t(i)]->SetActive(true);
    w.Seconds(1);
    EXPECT_FALSE(w.gameplay->LevelSolved()) << "one bulb is still dark";
    level->lightBulbs[3]->SetActive(true);
    w.Frames(1);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_TRUE(level->Answer->ActiveSelf());
}

TEST_F(PinchLevelTest, Level7RevealsDemandAndReportsOnlyWhenTheSceneSaysSo) {
    // Both values reveal Demand on a real pinch, but the level is reported solved only when
    // maxScaleFor4th is 0. Each pass uses its own world so that a solved state cannot carry over.
    for (float maxScale : {200.0f, 0.0f}) {
        PuzzleWorld v;
        auto* level = v.world.CreateObject("Level7")->AddComponent<Level7>();
        level->Demand = v.Hidden("Ladybug");
        level->maxScaleFor4th = maxScale;
        v.Frames(1);
        v.hands.Pinch({360, 640}, 300, 300.05f, 0.2);  // within 0.1 px: nothing
        v.Play();
        EXPECT_FALSE(level->Demand->ActiveSelf());
        v.hands.Pinch({360, 640}, 300, 200, 0.2);
        v.Play();
        EXPECT_TRUE(level->Demand->ActiveSelf());
        EXPECT_EQ(v.gameplay->LevelSolved(), maxScale == 0) << maxScale;
    }
}

TEST_F(PinchLevelTest, Level19ShrinksTheElephantAwayAndWinsOnceTheLidIsGone) {
    auto* level = w.world.CreateObject("Level19")->AddComponent<Level19>();
    auto* elephant = w.Element("Elephant", {0, 0});
    level->btn_1 = elephant;
    level->ObjBtn = w.Element("Lid", {0, -400});
    level->OpenBox = w.Element("OpenBox", {0, -300});
    level->ClosedBox = w.Hidden("ClosedBox");
    level->Answer = w.Hidden("Answer");
    w.Frames(1);
    w.hands.Pinch({360, 1000}, 100, 600, 0.5);
    w.Play();
    EXPECT_FLOAT_EQ(elephant->LocalScale().x, 1) << "spreading stops at scale 1";
    // A short pinch keeps the result between the limits: 4 px at 0.1 per pixel takes the scale
    // from 1 to 0.6.
    w.hands.Pinch({360, 1000}, 300, 296, 0.1);  // -4 px: -0.4
    w.Play();
    EXPECT_NEAR(elephant->LocalScale().x, 0.6f, 1e-3);
    // 100 px would take off 10, far more than is left, so the scale stops at 0.35 and the elephant
    // is switched off there.
    w.hands.Pinch({360, 1000}, 300, 200, 0.2);
    w.Play();
    EXPECT_FALSE(elephant->ActiveSelf());
    EXPECT_FLOAT_EQ(elephant->LocalScale().x, 0.35f);
    w.Seconds(0.5);
    EXPECT_FALSE(w.gameplay->LevelSolved()) << "the lid is still out";
    // The win waits for both conditions, the elephant gone and ObjBtn inactive. The next frame
    // then solves the level and swaps the open box for the closed one.
    level->ObjBtn->SetActive(false);
    w.Frames(1);
    EXPECT_TRUE(w.gameplay->LevelSolved());
    EXPECT_TRUE(level->ClosedBox->ActiveSelf());
    EXPECT_FALSE(level->OpenBox->ActiveSelf());
    EXPECT_EQ(w.Plays(w.sound->SelectionClick), 1);
}

} // namespace
