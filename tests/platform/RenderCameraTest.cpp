/*
 * Checks the conversions between world, screen and window coordinates, and the choice of the main
 * camera. Cameras are made in a world owned by the fixture and take their screen size from Device,
 * whose state is shared and therefore reset around each test. Points are sent through a conversion
 * and back, or compared with values worked out by hand. Screen y grows upwards from the bottom
 * edge, and the third screen coordinate is the distance from the camera.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"

using namespace rb;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class RenderCameraTest : public ::testing::Test {
protected:
    void SetUp() override { Device::Reset(); }
    void TearDown() override { Device::Reset(); }
    Camera* Make(const char* name, glm::vec3 position) {
        GameObject* o = world.CreateObject(name);
        o->SetLocalPosition(position);
        return o->AddComponent<Camera>();
    }
    // A new world for each test, so no camera of an earlier test remains for Camera::Main() to
    // find.
    World world;
};

TEST_F(RenderCameraTest, OrthographicCameraMapsItsViewToThePortraitScreen) {
    Camera* cam = Make("cam", {0, 0, -10});
    // 720 x 1280: 5 units up from the centre to the top edge, 5 * 9/16 to the side.
    ExpectNear(cam->WorldToScreen({0, 0, 0}), {360, 640, 10}, 1e-3f, "centre");
    ExpectNear(cam->WorldToScreen({0, 5, 0}), {360, 1280, 10}, 1e-3f, "top");
    // The screen is 9/16 as wide as it is high, so the half-width is 5 * 0.5625 = 2.8125 units.
    // The depth is 10 because the camera stands at z = -10 and the points lie at z = 0.
    ExpectNear(cam->WorldToScreen({5 * 0.5625f, -5, 0}), {720, 0, 10}, 1e-3f, "bottom-right");
    ExpectNear(cam->ScreenToWorld(glm::vec2(0, 0)), {-5 * 0.5625f, -5, 0}, 1e-4f, "bottom-left");
    // Width of the view at the bottom edge, as the camera fitting measures it.
    cam->orthographicSize = 9.102f;
    const float width = glm::length(cam->ScreenToWorld(glm::vec3(720, 0, 10)) - cam->ScreenToWorld(glm::vec3(0, 0, 10)));
    EXPECT_NEAR(width, 2 * 9.102f * 0.5625f, 1e-3f);
}

TEST_F(RenderCameraTest, ScreenToWorldAndBackRoundTripsForEveryKindOfView) {
    struct Case {
        const char* name;
        bool ortho;
        glm::vec3 position;
        float angleZ;
        // Position and size as fractions of the screen. On 720 x 1600, {0, 0.1, 1, 0.8} leaves 160
        // pixels free below and above, a viewport of 720 x 1280.
        glm::vec4 rect;  // viewport
        glm::ivec2 screen;
    };
    const Case cases[] = {
        {"ortho", true, {0, 0, -10}, 0, {0, 0, 1, 1}, {720, 1280}},
        {"ortho moved", true, {2, -1, -10}, 0, {0, 0, 1, 1}, {720, 1280}},
        {"ortho rolled", true, {1, 1, -10}, 30, {0, 0, 1, 1}, {720, 1280}},
        {"ortho letter-boxed", true, {0, 0, -10}, 0, {0, 0.1f, 1, 0.8f}, {720, 1600}},
        {"perspective", false, {0, 0, -10}, 0, {0, 0, 1, 1}, {720, 1280}},
        {"perspective letter-boxed wide", false, {0.5f, 0, -8}, 10, {0.125f, 0, 0.75f, 1}, {960, 1280}},
    };
    const glm::vec2 points[] = {{0, 0}, {360, 640}, {700, 20}, {123, 1111}, {500, 900}};
    for (const Case& c : cases) {
        Device::SetWindowSize(c.screen.x, c.screen.y);
        Camera* cam = Make(c.name, c.position);
        cam->orthographic = c.ortho;
        cam->rect = c.rect;
        cam->Owner().SetLocalEulerAngles({0, 0, c.angleZ});
        for (glm::vec2 p : points) {
            // Without a depth the point is placed on the plane z = 0, whatever the camera's
            // distance. With one, as for far below, it lies at that depth and the depth must come
            // back too.
            const glm::vec3 onPlane = cam->ScreenToWorld(p);
            EXPECT_NEAR(onPlane.z, 0, 1e-4f) << c.name;
            const glm::vec3 back = cam->WorldToScreen(onPlane);
            ExpectNear({back.x, back.y, 0}, {p.x, p.y, 0}, 0.05f, c.name);
            const glm::vec3 far = cam->ScreenToWorld(glm::vec3(p, 25));
            ExpectNear(cam->WorldToScreen(far), {p.x, p.y, 25}, 0.05f, c.name);
        }
        // The viewport's centre looks straight down the camera's axis.
        const ScreenRect vp = cam->PixelRect();
        const glm::vec3 centre = cam->ScreenToWorld(vp.Center());
        EXPECT_NEAR(centre.x, c.position.x, 1e-3f) << c.name;
        EXPECT_NEAR(centre.y, c.position.y, 1e-3f) << c.name;
        // The camera is destroyed and the world stepped before the next case makes its own.
        world.Destroy(&cam->Owner());
        world.Step(1.0 / 60);
    }
}

TEST_F(RenderCameraTest, LetterboxMapsWindowPixelsToTheScreenAndBack) {
    // A square window shows the portrait screen with bars left and right.
    const Letterbox square = Letterbox::Fit({720, 1280}, {1000, 1000});
    EXPECT_FLOAT_EQ(square.scale, 1000.f / 1280.f);
    EXPECT_NEAR(square.offset.x, (1000 - 720 * square.scale) / 2, 1e-3f);
    EXPECT_EQ(square.offset.y, 0);
    const glm::vec2 topLeft = square.OutputToScreen(square.offset);
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    // Output y runs downwards and screen y upwards, so the top left corner of the picture is y =
    // 1280 on the screen.
    EXPECT_NEAR(topLeft.y, 1280, 1e-3f);
    // A wide-short window: bars on top and bottom instead.
    const Letterbox tall = Letterbox::Fit({720, 1280}, {405, 900});
    EXPECT_GT(tall.offset.y, 0);
    EXPECT_EQ(tall.offset.x, 0);
    for (const Letterbox& box : {square, tall})
        for (glm::vec2 s : {glm::vec2(0, 0), glm::vec2(360, 640), glm::vec2(719, 3)}) {
            const glm::vec2 back = box.OutputToScreen(box.ScreenToOutput(s));
            EXPECT_NEAR(back.x, s.x, 1e-3f);
            EXPECT_NEAR(back.y, s.y, 1e-3f);
        }
}

TEST_F(RenderCameraTest, MainIsTheCameraTaggedMainCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = Make("a", {0, 0, -10});
    Camera* tagged = Make("b", {0, 0, -10});
    EXPECT_EQ(Camera::Main(), first);
    tagged->Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    // A disabled camera is passed over even with the tag, and the untagged one takes its place. An
    // inactive owner rules a camera out in the same way, which leaves none at the end.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    first->Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
