// Fitting the game to the screen: the camera's fitted size for a table of
// aspects, and the safe-area panel's anchors for a table of insets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/CameraPropertiesCheck.h"
#include "navigation/SafeArea.h"
#include "platform/render/Camera.h"
#include "platform/services/Device.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"

namespace {

// Window size and insets are held by rb::Device for the whole process, so they are reset on both
// sides of a test. Logged errors are gathered for the tests to count.
class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        rb::Device::Reset();
        // The sink holds a pointer to the fixture and must not outlive it. Messages below Error
        // level are let through unrecorded.
        sink = rb::Log::AddSink([this](rb::LogLevel level, std::string_view, std::string_view message) {
            if (level == rb::LogLevel::Error) errors.emplace_back(message);
        });
    }
    // Runs after a failed ASSERT as well, so the sink and the device settings never reach the next
    // test.
    void TearDown() override {
        rb::Log::RemoveSink(sink);
        rb::Device::Reset();
    }
    rb::World world;
    int sink = 0;
    std::vector<std::string> errors;
};

// The view is 2 x size x w / h wide, so the fitted size is targetWidth x h / (2 x w): 7.2 x 1560 /
// 1440 = 7.8 on the 9:19.5 phone. At 3:4 it would be 4.8, which the floor raises to 6.4.
TEST_F(ScreenFitTest, TheCameraFitsItsWidthOnceForEveryAspect) {
    struct Case {
        const char* name;
        int w, h;
        float start, targetWidth, minSize;
        float expected;  // orthographic size, to a step of 0.01
    };
    const Case cases[] = {
        // The game's fields: the 720 x 1280 layout is 7.2 x 12.8 units.
        {"9:16 phone", 720, 1280, 6.4f, 7.2f, 6.4f, 6.4f},
        {"9:19.5 phone", 720, 1560, 6.4f, 7.2f, 6.4f, 7.8f},
        {"3:4 tablet", 960, 1280, 6.4f, 7.2f, 6.4f, 6.4f},
        // Plain width fitting, no floor.
        {"10.24 wide at 9:16", 720, 1280, 5.0f, 10.24f, 0, 9.10f},
        {"shrinks at 3:4", 960, 1280, 6.4f, 7.2f, 0, 4.80f},
        {"already 10.24 wide", 1024, 1024, 5.12f, 10.24f, 0, 5.12f},
    };
    for (const Case& c : cases) {
        // The camera's aspect follows the window, so the size is set before fitting.
        rb::Device::SetWindowSize(c.w, c.h);
        rb::GameObject* camObject = world.CreateObject("cam");
        camObject->SetLocalPosition({0, 0, -10});
        rb::Camera* camera = camObject->AddComponent<rb::Camera>();
        camera->orthographicSize = c.start;
        auto* fit = world.CreateObject("fit")->AddComponent<CameraPropertiesCheck>();
        fit->leftSide = world.CreateObject("left");
        fit->rightSide = world.CreateObject("right");
        fit->targetWidth = c.targetWidth;
        fit->minSize = c.minSize;
        // Fit is called directly and the world is never stepped here, so the component has no
        // frame in which to fit by itself.
        const float size = fit->Fit(*camera);
        // The size moves in steps of 0.01, so it may end one step off the exact value; the rest of
        // the tolerance is for rounding.
        EXPECT_NEAR(size, c.expected, 0.0101f) << c.name;
        EXPECT_EQ(camera->orthographicSize, size) << c.name;
        // The markers stand at the bottom corners of the view.
        const float width = fit->rightSide->Position().x - fit->leftSide->Position().x;
        EXPECT_NEAR(width, 2 * size * float(c.w) / float(c.h), 1e-3f) << c.name;
        if (c.minSize > 0) {
            // Every object of the 720 x 1280 layout is in view.
            EXPECT_GE(size, 6.4f - 1e-4f) << c.name;
            // One step of size changes the width by 0.02 x the aspect, at most 0.015 for the cases
            // with a floor.
            EXPECT_GE(width, 7.2f - 0.02f) << c.name;
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ScreenFitTest, AViewThatDoesNotWidenStopsTheFitting) {
    rb::GameObject* camObject = world.CreateObject("cam");
    camObject->SetLocalPosition({0, 0, -10});
    rb::Camera* camera = camObject->AddComponent<rb::Camera>();
    camera->orthographic = false;  // its width ignores the orthographic size
    auto* fit = world.CreateObject("fit")->AddComponent<CameraPropertiesCheck>();
    // Far wider than the view, so Fit has to try to widen it. The markers are left unset, and Fit
    // must cope with that too.
    fit->targetWidth = 1000;
    // Growing the size never brings this view nearer to 1000, so returning at all is part of the
    // check.
    fit->Fit(*camera);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("does not follow"), std::string::npos) << errors[0];
}

// Anchors are fractions of the window, with y counted from the bottom: a top inset of 64 in 1280
// lowers the upper anchor to 0.95, and a bottom inset of 39 in 1560 raises the lower one to 0.025.
TEST_F(ScreenFitTest, ThePanelKeepsInsideTheSafeAreaForEveryInset) {
    struct Case {
        const char* name;
        int w, h;
        rb::SafeAreaInsets insets;  // top, bottom, left, right
        glm::vec2 min, max;
    };
    const Case cases[] = {
        {"none", 720, 1280, {0, 0, 0, 0}, {0, 0}, {1, 1}},
        {"notch", 720, 1280, {64, 0, 0, 0}, {0, 0}, {1, 0.95f}},
        {"notch and home bar", 720, 1560, {78, 39, 0, 0}, {0, 0.025f}, {1, 0.95f}},
        {"landscape sides", 1280, 720, {0, 36, 64, 64}, {0.05f, 0.05f}, {0.95f, 1}},
    };
    // Panels of earlier cases stay in the world and are stepped again, but each case reads only
    // its own.
    for (const Case& c : cases) {
        rb::Device::SetWindowSize(c.w, c.h);
        rb::Device::SetSafeAreaInsets(c.insets);
        rb::GameObject* panel = world.CreateObject(c.name);
        panel->AddRect();
        auto* safe = panel->AddComponent<SafeArea>();
        world.Step(1.0 / 60.0);
        EXPECT_NEAR(panel->Rect()->anchorMin.x, c.min.x, 1e-4f) << c.name;
        EXPECT_NEAR(panel->Rect()->anchorMin.y, c.min.y, 1e-4f) << c.name;
        EXPECT_NEAR(panel->Rect()->anchorMax.x, c.max.x, 1e-4f) << c.name;
        EXPECT_NEAR(panel->Rect()->anchorMax.y, c.max.y, 1e-4f) << c.name;
        EXPECT_EQ(safe->LastScreenSize, glm::ivec2(c.w, c.h)) << c.name;
    }
    // A later change of the insets is followed in the next frame.
    rb::GameObject* panel = world.CreateObject("rotating");
    panel->AddRect();
    panel->AddComponent<SafeArea>();
    rb::Device::SetWindowSize(720, 1280);
    rb::Device::SetSafeAreaInsets(rb::SafeAreaInsets{128, 0, 0, 0});
    world.Step(1.0 / 60.0);
    // 128 / 1280 = 0.1 is taken off the top.
    EXPECT_NEAR(panel->Rect()->anchorMax.y, 0.9f, 1e-4f);
    EXPECT_TRUE(errors.empty());
}

// The component cannot work without a rect, so it removes its whole object within the first frame;
// the error carries the object's name in brackets to tell which one it was.
TEST_F(ScreenFitTest, ASafeAreaWithoutARectIsLoggedAndRemoved) {
    rb::GameObject* bare = world.CreateObject("Bare");
    bare->AddComponent<SafeArea>();
    world.Step(1.0 / 60.0);
    EXPECT_EQ(world.Find("Bare"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[Bare]"), std::string::npos);
}

} // namespace
