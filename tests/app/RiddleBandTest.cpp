// The riddle has a band of its own at the top of the screen and every level
// is fitted below it: for every shipped level, on both builds and on screens
// from a 3:4 tablet to a 9:21 phone, what the level draws at its start stays
// out of the riddle's text and inside the screen, and the band's colour
// gives the riddle's text an easy read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "core/GameplayHandler.h"
#include "core/RunState.h"
#include "levels/Level21.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/run/Engine.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"
#include "platform/store/Prefs.h"

namespace {

const std::string kAssets = std::string(RB_SOURCE_DIR) + "/assets";

struct Screen {
    const char* name;
    int w, h;
};
const Screen kScreens[] = {
    {"3:4 tablet", 768, 1024},
    {"9:16 phone", 720, 1280},
    {"9:19.5 phone", 720, 1560},
    {"9:21 phone", 720, 1680},
};

bool Overlap(const rb::ScreenRect& a, const rb::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Inside(const rb::ScreenRect& inner, const rb::ScreenRect& outer, float slack = 1) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}
std::string Shown(const rb::ScreenRect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.w)) +
           " x " + std::to_string(int(r.h)) + ")";
}

// One piece the level draws: a sprite or a UI graphic, its box on the screen.
struct Piece {
    std::string path;
    rb::ScreenRect rect;             // where it is, whole
    std::optional<rb::ScreenRect> clip;  // where its drawing is cut
};

std::vector<Piece> PiecesOf(const rb::GameObject& level, const rb::Camera& camera) {
    std::vector<Piece> out;
    const rb::Camera::View view = camera.MakeView();
    std::vector<const rb::GameObject*> todo{&level};
    while (!todo.empty()) {
        const rb::GameObject& o = *todo.back();
        todo.pop_back();
        if (!o.ActiveInHierarchy()) continue;
        for (const rb::GameObject* child : o.Children()) todo.push_back(child);
        const auto* sprite = o.GetComponent<rb::SpriteRenderer>();
        if (!sprite || !sprite->Enabled() || o.Rect() || sprite->color.a <= 0.01f) continue;
        const rb::Bounds b = sprite->WorldBounds();
        const glm::vec3 lo = view.Project(b.Min()), hi = view.Project(b.Max());
        out.push_back({o.Path(),
                       {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)},
                       view.viewport});
    }
    for (const rb::Canvas::Element& e : rb::Canvas::Elements()) {
        const rb::GameObject* o = e.object.Get();
        if (!o || !o->IsChildOf(level) || !e.graphic || e.graphic->color.a <= 0.01f) continue;
        if (const auto* text = o->GetComponent<rb::UiText>(); text && text->text.empty()) continue;
        out.push_back({o->Path(), e.rect, e.clip});
    }
    return out;
}

// The level in view on one screen: every piece it draws at its start keeps
// out of the riddle's text, and every piece of the levels' layout lies wholly
// inside the screen below the band. Backdrops wider than the layout (a
// meadow, the sky) may run on under the band, cut there, and what a level
// hides beyond the sides of its layout (found by zooming out) may peek in.
void CheckLevel(rb::Engine& engine, const Screen& screen, const std::string& what,
                const std::string& riddlePath) {
    rb::World& world = engine.GetWorld();
    GameplayHandler* handler = GameplayHandler::instance.Get();
    ASSERT_NE(handler, nullptr) << what;
    rb::GameObject* level = handler->Levels[size_t(handler->CurrentLevel())].Get();
    ASSERT_NE(level, nullptr) << what;
    rb::Camera* camera = rb::Camera::Main();
    ASSERT_NE(camera, nullptr) << what;
    rb::GameObject* riddle = world.FindByPath(riddlePath);
    ASSERT_NE(riddle, nullptr) << what << ": " << riddlePath;
    const rb::ScreenRect text = rb::Canvas::ScreenRectOf(*riddle);
    ASSERT_FALSE(text.Empty()) << what;
    const rb::ScreenRect below = camera->PixelRect();
    const rb::ScreenRect whole{0, 0, float(screen.w), float(screen.h)};
    EXPECT_LE(below.y + below.h, text.y + 0.5f) << what << ": the level's view reaches into the riddle";
    EXPECT_TRUE(Inside(below, whole)) << what;

    // The levels' layout: 7.2 world units wide, centred on the world's origin.
    const rb::Camera::View view = camera->MakeView();
    const float levelWidth = 7.2f * view.PixelsPerUnit(10);
    const float middle = view.Project(glm::vec3(0)).x;
    for (const Piece& p : PiecesOf(*level, *camera)) {
        const rb::ScreenRect drawn = p.clip ? p.rect.Intersect(*p.clip) : p.rect;
        if (drawn.Empty()) continue;
        EXPECT_FALSE(Overlap(drawn, text)) << what << ": " << p.path << " " << Shown(drawn)
                                           << " is drawn over the riddle " << Shown(text);
        const bool ofTheLayout = std::fabs(p.rect.Center().x - middle) <= levelWidth / 2;
        if (p.rect.w < 0.95f * levelWidth && ofTheLayout)
            EXPECT_TRUE(Inside(p.rect, below)) << what << ": " << p.path << " " << Shown(p.rect)
                                               << " is cut: the level's view is " << Shown(below);
    }
    // A level whose riddle is part of its puzzle (the word WIN to tap) keeps
    // its button on the riddle's text, wherever the screen puts it.
    // (A stage shows its riddle once its start card is closed: its replay
    // taps the word there.)
    auto* win = level->GetComponent<Level21>();
    if (win && win->RiddleWin && !win->WordRect().Empty()) {
        const rb::ScreenRect button = rb::Canvas::ScreenRectOf(*win->RiddleWin);
        const rb::ScreenRect grown{text.x - 2, text.y - 2, text.w + 4, text.h + 4};
        EXPECT_TRUE(Inside(button, grown)) << what << ": the word's button " << Shown(button)
                                           << " is off the riddle " << Shown(text);
    }
}

std::unique_ptr<rb::Engine> StartEngine(const Screen& screen, const std::string& build) {
    RunState::Reset();
    rb::EngineConfig config;
    config.headless = true;
    config.assetsDir = kAssets;
    config.network = false;
    config.build = build;
    config.width = screen.w;
    config.height = screen.h;
    auto engine = std::make_unique<rb::Engine>(config);
    engine->AddRegistration(RegisterGameComponents);
    if (!engine->Start()) return nullptr;
    return engine;
}

class RiddleBandTest : public ::testing::TestWithParam<Screen> {
protected:
    void TearDown() override { rb::Device::Reset(); }
};

TEST_P(RiddleBandTest, EveryLevelIsFittedBelowTheRiddle) {
    const Screen& screen = GetParam();
    auto engine = StartEngine(screen, "");
    ASSERT_NE(engine, nullptr);
    for (int i = 0;; ++i) {
        rb::Prefs::Current().SetInt("Levelsss" + std::to_string(i), 1);  // the highest unlocked shows
        ASSERT_TRUE(engine->LoadScene("1"));
        for (int f = 0; f < 3; ++f) engine->StepFrame();
        GameplayHandler* handler = GameplayHandler::instance.Get();
        ASSERT_NE(handler, nullptr);
        if (i >= int(handler->Levels.size())) break;
        ASSERT_EQ(handler->CurrentLevel(), i);
        char name[16];
        std::snprintf(name, sizeof name, "%02d", i + 1);
        CheckLevel(*engine, screen, std::string(screen.name) + ", level " + name,
                   std::string("Canvas/Riddles/Riddle") + name);
    }
}

TEST_P(RiddleBandTest, EveryStageIsFittedBelowTheRiddle) {
    const Screen& screen = GetParam();
    auto engine = StartEngine(screen, "stages");
    ASSERT_NE(engine, nullptr);
    int stages = 0;
    for (int stage = 1;; ++stage) {
        if (!engine->LoadScene(std::to_string(stage))) break;
        for (int f = 0; f < 3; ++f) engine->StepFrame();
        if (!GameplayHandler::instance.Get()) break;  // past the last stage: the loading scene
        ++stages;
        CheckLevel(*engine, screen, std::string(screen.name) + ", stage " + std::to_string(stage),
                   "Canvas/InGame/Riddle");
    }
    EXPECT_GT(stages, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, RiddleBandTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// Relative luminance and contrast ratio of two sRGB colours, as the web's
// accessibility guidelines define them (4.5:1 for body text).
double Luminance(glm::vec4 c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(glm::vec4 a, glm::vec4 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(RiddleBandContrastTest, TheBandGivesTheRiddleAContrastOfAtLeastFourAndAHalf) {
    // The measure itself: white on the old light sky was about 1.55:1.
    EXPECT_NEAR(Contrast({1, 1, 1, 1}, {0x9E / 255.0f, 0xD8 / 255.0f, 0xF0 / 255.0f, 1}), 1.55, 0.05);
    EXPECT_NEAR(Contrast({1, 1, 1, 1}, {0, 0, 0, 1}), 21, 1e-6);
    struct Case {
        const char* build;
        const char* scene;
        const char* riddle;
    };
    for (const Case& c : {Case{"", "1", "Canvas/Riddles/Riddle01"}, Case{"stages", "1", "Canvas/InGame/Riddle"}}) {
        auto engine = StartEngine(kScreens[1], c.build);
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->LoadScene(c.scene));
        engine->StepFrame();
        rb::World& world = engine->GetWorld();
        rb::GameObject* band = world.FindByPath("Canvas/RiddleBand");
        rb::GameObject* riddle = world.FindByPath(c.riddle);
        ASSERT_TRUE(band && riddle) << c.build;
        const auto* image = band->GetComponent<rb::UiImage>();
        const auto* text = riddle->GetComponent<rb::UiText>();
        ASSERT_TRUE(image && text) << c.build;
        EXPECT_GE(image->color.a, 0.999f) << c.build << ": the sky must not show through the band";
        EXPECT_GE(Contrast(image->color, text->color), 4.5) << c.build;
        // The band lies behind the whole riddle.
        const rb::ScreenRect b = rb::Canvas::ScreenRectOf(*band), t = rb::Canvas::ScreenRectOf(*riddle);
        EXPECT_TRUE(Inside(t, b, 0)) << c.build << ": " << Shown(t) << " in " << Shown(b);
        rb::Device::Reset();
    }
}

} // namespace
