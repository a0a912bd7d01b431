/*
 * This test takes a scene written as JSON all the way to pixels. The text is compiled against a
 * registry that knows the render and motion components, instantiated into a RenderScene's world,
 * and then checked twice: by reading the fields of the components it made, and by drawing one
 * frame. A second, faulty text shows that a bad value makes compiling fail with a message.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/motion/Animator.h"
#include "platform/motion/MotionRegistration.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFile.h"

using namespace rb;

TEST(RenderRegistrationTest, SceneFilesBuildAVisibleScene) {
    ComponentRegistry registry;
    // Both sets must be registered before anything is compiled, because the scene uses an Animator
    // as well as render components.
    RegisterRenderComponents(registry);
    RegisterMotionComponents(registry);
    SceneCache cache(RB_TEST_DATA, registry);
    std::string error;
    auto scene = cache.CompileText("scenes/render.json", R"({"name": "Render", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographicSize": 4, "backgroundColor": "#102030"}]},
        {"name": "Apple", "position": [1, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "emoji:🍎", "size": [2, 2], "sortingLayer": "Foreground",
             "sortingOrder": 3, "color": "#FFFFFF80"}]},
        {"name": "Beam", "components": [
            {"type": "LineRenderer", "positions": [[0, 0, 0], [2, 1, 0]], "startColor": "#FF0000", "endWidth": 0.3}]},
        {"name": "Confetti", "components": [
            {"type": "ParticleSystem", "burstCount": 7, "playOnAwake": false, "stopAction": "Destroy",
             "sprite": "emoji:🎉"},
            {"type": "Animator", "clips": ["idle loop 0:rot=0 1:rot=5"], "speed": 2}]},
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "matchWidthOrHeight": 1}], "children": [
            {"name": "Bar", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "size": [0, 40]}, "components": [
                {"type": "UiImage", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25,
                 "sprite": "shape:rounded_rect"}]},
            {"name": "Title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 100]}, "components": [
                {"type": "UiText", "text": "01", "alignment": "MiddleCenter", "fontSize": 60, "bold": true,
                 "raycastTarget": false}]}]}]})", &error);
    // Fatal, because the scene is dereferenced next, and the message tells what the compiler of
    // the text rejected.
    ASSERT_TRUE(scene) << error;

    // No camera or canvas is added by hand here; both come from the scene text.
    test::RenderScene render;
    scene->Instantiate(render.world);
    auto* apple = render.world.Find("Apple")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(apple->sprite, Sprite("emoji:🍎"));
    EXPECT_EQ(apple->sortingLayer, "Foreground");
    EXPECT_EQ(apple->sortingOrder, 3);
    // The last two hex digits of "#FFFFFF80" are the alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(apple->color.a, 128 / 255.f, 1e-3f);
    auto* beam = render.world.Find("Beam")->GetComponent<LineRenderer>();
    EXPECT_EQ(beam->PositionCount(), 2);
    EXPECT_EQ(beam->endWidth, 0.3f);
    auto* confetti = render.world.Find("Confetti")->GetComponent<ParticleSystem>();
    EXPECT_EQ(confetti->burstCount, 7);
    EXPECT_FALSE(confetti->IsPlaying());
    EXPECT_EQ(confetti->stopAction, StopAction::Destroy);
    // The first word of the clip text is its name, and the clip is current without a call to play
    // it.
    EXPECT_EQ(render.world.Find("Confetti")->GetComponent<Animator>()->CurrentClip(), "idle");
    // A child is found by its path from the root object, with a slash between names.
    auto* bar = render.world.Find("Canvas/Bar")->GetComponent<UiImage>();
    EXPECT_EQ(bar->type, ImageType::Filled);
    EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
    auto* title = render.world.Find("Canvas/Title")->GetComponent<UiText>();
    EXPECT_EQ(title->alignment, TextAlignment::MiddleCenter);
    EXPECT_FALSE(title->raycastTarget);

    const Image frame = render.Frame();
    // The orthographic size of 4 shows 8 units over 1280 px, 160 px a unit, so the apple at x = 1
    // is far from this left edge and the camera's own background colour shows.
    EXPECT_EQ(test::PixelAt(frame, 5, 640), glm::ivec4(0x10, 0x20, 0x30, 255));
    EXPECT_GT(test::CountDifferent(frame, Canvas::ScreenRectOf(title->Owner()), {0x10, 0x20, 0x30, 255}), 500);
    // The counters belong to the frame just drawn, so they are read after it. Three matches the
    // sprite, the line and the particle system, although the last is not playing; two are the bar
    // and the title.
    EXPECT_EQ(render.renderer->LastFrame().worldDrawn, 3);
    EXPECT_EQ(render.renderer->LastFrame().uiDrawn, 2);

    auto bad = cache.CompileText("scenes/bad.json", R"({"objects": [{"components": [
        {"type": "UiImage", "fillMethod": "Diagonal"}]}]})", &error);
    // A word that is no fill method is an error, not a silent default, and the message has to name
    // the field so that the author of a scene can find it.
    EXPECT_FALSE(bad);
    EXPECT_NE(error.find("fillMethod"), std::string::npos) << error;
}
