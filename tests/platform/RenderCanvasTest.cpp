/*
 * Builds small UI trees on screens of known size and compares where they end up with rects worked
 * out by hand. Most tests make a RenderScene, add canvases and UI objects with given anchors, run
 * Frame() so that the layout happens, and then read Canvas::ScreenRectOf, Canvas::Elements or an
 * anchored position. After a change they run another Frame() before checking it. The last tests
 * also follow which changes make the layout walk the canvases again. The language is held outside
 * the scene, so tests that need one load it through a helper object that unloads it at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestScene.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/render/ViewportBelow.h"
#include "platform/services/Localization.h"
#include "platform/ui/UiScroll.h"

using namespace rb;
using rb::test::RenderScene;

namespace {

// A hundredth of a pixel absorbs float rounding. The four sides are checked without stopping, so a
// failure shows the whole wrong rect, and `what` tells which row of a table it belongs to.
void ExpectRect(const ScreenRect& got, const ScreenRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

TEST(RenderCanvasTest, ScaleFollowsTheScreenByWidthHeightOrBlend) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({720, 1280}, {720, 1280}, 0), 1);
    // Width and height both give 1.5 here, so the blend value 0.3 makes no difference.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1080, 1920}, {720, 1280}, 0.3f), 1.5f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({720, 1600}, {720, 1280}, 0), 1);
    // Match 0 goes by the width, 720 / 720 = 1; match 1 goes by the height, 1600 / 1280 = 1.25.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({720, 1600}, {720, 1280}, 1), 1.25f);
    // The factors are 2 for the width and 1 for the height. They are blended as powers, 2^0.5 *
    // 1^0.5 = 1.414; a plain average would give 1.5.
    EXPECT_NEAR(Canvas::ScaleFor({1440, 1280}, {720, 1280}, 0.5f), std::sqrt(2.f), 1e-5f);
    // Expand: the whole reference fits, on a tall phone and on a wide tablet alike.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({720, 1560}, {720, 1280}, 0.5f, true), 1);
    // Expanding takes the smaller factor and ignores the match: 960 / 720 = 1.33 against 1280 /
    // 1280 = 1 gives 1.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({960, 1280}, {720, 1280}, 0.5f, true), 1);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1080, 2340}, {720, 1280}, 0.5f, true), 1.5f);
}

TEST(RenderCanvasTest, RectLayoutTableAcrossScreenSizes) {
    struct Screen {
        int w, h;
        float match;
    };
    // Expected rects in canvas units from the canvas's bottom-left, given the canvas size.
    using Expect = std::function<ScreenRect(glm::vec2)>;
    // A row names its parent by the name of an earlier row, so parents have to stand above their
    // children in the table.
    struct Row {
        const char* name;
        const char* parent;  // "" = the canvas
        // Size is the span between the anchors times the parent's size, plus sizeDelta. The pivot
        // point is then placed at `anchored` from the anchors. For the top bar on a 720 x 1280
        // canvas: width 720 - 20 = 700, height 200, top edge at 1280 - 30 = 1250, so the rect is
        // {10, 1050, 700, 200}.
        glm::vec2 anchorMin, anchorMax, sizeDelta, pivot, anchored;
        glm::vec3 scale;
        // A function of the canvas size and not a fixed rect, because the same row is checked on
        // canvases of different sizes.
        Expect expect;
    };
    // The last two rows test scale. An object of 100 x 100 scaled by 2 around its lower left
    // corner covers 200 x 200, and its child, tied to the upper right corner, starts 200 away from
    // that corner and grows from 10 to 20.
    const std::vector<Row> rows = {
        {"point centre", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60}, {0.5f, 0.5f}, {0, 0}, {1, 1, 1},
         [](glm::vec2 c) { return ScreenRect{c.x / 2 - 50, c.y / 2 - 30, 100, 60}; }},
        {"stretch with margins", "", {0, 0}, {1, 1}, {-40, -40}, {0.5f, 0.5f}, {0, 0}, {1, 1, 1},
         [](glm::vec2 c) { return ScreenRect{20, 20, c.x - 40, c.y - 40}; }},
        {"top bar, pivot on top", "", {0, 1}, {1, 1}, {-20, 200}, {0.5f, 1}, {0, -30}, {1, 1, 1},
         [](glm::vec2 c) { return ScreenRect{10, c.y - 230, c.x - 20, 200}; }},
        {"bottom-left corner", "", {0, 0}, {0, 0}, {50, 40}, {0, 0}, {10, 15}, {1, 1, 1},
         [](glm::vec2) { return ScreenRect{10, 15, 50, 40}; }},
        {"right edge, pivot right", "", {1, 0.5f}, {1, 0.5f}, {80, 80}, {1, 0.5f}, {-5, 100}, {1, 1, 1},
         [](glm::vec2 c) { return ScreenRect{c.x - 85, c.y / 2 + 60, 80, 80}; }},
        {"child centred in the top bar", "top bar, pivot on top", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50},
         {0.5f, 0.5f}, {0, 0}, {1, 1, 1}, [](glm::vec2 c) { return ScreenRect{c.x / 2 - 50, c.y - 155, 100, 50}; }},
        {"child stretched over half the bar", "top bar, pivot on top", {0, 0}, {0.5f, 1}, {0, 0}, {0.5f, 0.5f},
         {0, 0}, {1, 1, 1}, [](glm::vec2 c) { return ScreenRect{10, c.y - 230, (c.x - 20) / 2, 200}; }},
        {"scaled twice around its pivot", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {0, 0}, {2, 2, 1},
         [](glm::vec2 c) { return ScreenRect{c.x / 2, c.y / 2, 200, 200}; }},
        {"child of the scaled one", "scaled twice around its pivot", {1, 1}, {1, 1}, {10, 10}, {0, 0}, {0, 0},
         {1, 1, 1}, [](glm::vec2 c) { return ScreenRect{c.x / 2 + 200, c.y / 2 + 200, 20, 20}; }},
    };
    // The 720 x 1600 screen comes twice: with match 0 its canvas measures 720 x 1600 units, with
    // match 1 it is 576 x 1280. For 1280 x 720 the factors 1.778 and 0.5625 cancel out at match
    // 0.5, which gives scale 1.
    for (const Screen screen : {Screen{720, 1280, 0}, Screen{1080, 1920, 0}, Screen{720, 1600, 0},
                                Screen{720, 1600, 1}, Screen{1280, 720, 0.5f}}) {
        RenderScene scene(screen.w, screen.h);
        GameObject* canvasObject = scene.AddCanvas();
        Canvas* canvas = canvasObject->GetComponent<Canvas>();
        canvas->matchWidthOrHeight = screen.match;
        std::vector<GameObject*> objects;
        for (const Row& row : rows) {
            GameObject* parent = canvasObject;
            // Objects are kept in row order, so index i means the same row in both lists; just the
            // rows built so far are searched.
            for (size_t i = 0; i < objects.size(); ++i)
                if (rows[i].name == std::string(row.parent)) parent = objects[i];
            GameObject* o = scene.AddUi(row.name, parent, row.anchorMin, row.anchorMax, row.sizeDelta, row.pivot,
                                        row.anchored);
            o->SetLocalScale(row.scale);
            objects.push_back(o);
        }
        scene.Frame();
        const float s = Canvas::ScaleFor({float(screen.w), float(screen.h)}, {720, 1280}, screen.match);
        EXPECT_FLOAT_EQ(canvas->Scale(), s);
        // The canvas in its own units: pixels divided by the scale. The expected rects are
        // computed in these units and multiplied by s again before they are compared with pixels.
        const glm::vec2 size = glm::vec2(screen.w, screen.h) / s;
        for (size_t i = 0; i < rows.size(); ++i) {
            const ScreenRect want = rows[i].expect(size);
            const std::string what = std::string(rows[i].name) + " on " + std::to_string(screen.w) + "x" +
                                     std::to_string(screen.h) + " match " + std::to_string(screen.match);
            ExpectRect(Canvas::ScreenRectOf(*objects[i]), {want.x * s, want.y * s, want.w * s, want.h * s}, what);
        }
    }
}

// Two languages, one read right to left; the current one is English.
struct TwoLanguages {
    // Language data is held in static state, so construction loads it and destruction unloads it,
    // which confines it to one test. The tests declare this object before their scene, so the
    // scene is gone before the languages are.
    TwoLanguages() {
        dir = std::filesystem::temp_directory_path() / ("rb-canvas-i18n-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "i18n");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete when Load reads the folder.
        std::ofstream(dir / "i18n" / "English.json") << R"({"language.name": "English"})";
        std::ofstream(dir / "i18n" / "Arabic.json") << R"({"language.name": "العربية"})";
        std::ofstream(dir / "i18n" / "Hebrew.json") << R"({"language.name": "(1) עברית"})";
        Localization::Load(dir.string());
        Localization::SetLanguage("English");
    }
    ~TwoLanguages() {
        // Unloaded first, then the files are deleted, so that a later test does not start with
        // these languages.
        Localization::Unload();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST(RenderCanvasTest, ALanguageReadsRightToLeftByTheScriptOfItsName) {
    TwoLanguages languages;
    EXPECT_FALSE(Localization::RightToLeft());
    Localization::SetLanguage("Arabic");
    EXPECT_TRUE(Localization::RightToLeft());
    Localization::SetLanguage("Hebrew");  // signs and digits before the first letter lead nothing
    EXPECT_TRUE(Localization::RightToLeft());
    // The picture, the digits and the spaces are passed over, and the first letter is the E, so
    // the Arabic word behind it does not count.
    EXPECT_FALSE(FirstLetterIsRightToLeft("🙂 12 English العربية"));
    // Arabic digits are no letters either; the answer comes from the word that follows them.
    EXPECT_TRUE(FirstLetterIsRightToLeft("١٢ العربية"));
}

// Mirroring turns x into 720 - x - width and leaves y and the size alone: the button goes from 20
// to 720 - 20 - 90 = 610, the bar from 20 to 720 - 20 - 592 = 108. The child of the button follows
// the same rule on the whole canvas, 720 - 115 - 20 = 585.
TEST(RenderCanvasTest, AMirroringCanvasLaysOutFromTheRightInARightToLeftLanguage) {
    TwoLanguages languages;
    RenderScene scene(720, 1280);
    GameObject* canvasObject = scene.AddCanvas();
    canvasObject->GetComponent<Canvas>()->mirrorRightToLeft = true;
    GameObject* plain = scene.AddCanvas();  // a second canvas that does not mirror
    struct Row {
        const char* name;
        bool mirroringCanvas;
        const char* parent;  // "" = its canvas
        glm::vec2 anchorMin, anchorMax, sizeDelta, pivot, anchored;
        // Exempts a rect and what lies inside it from mirroring; both "picture" rows therefore
        // expect the same place in either language.
        bool keepDirection;
        ScreenRect leftToRight, rightToLeft;
    };
    const std::vector<Row> rows = {
        {"top-left button", true, "", {0, 1}, {0, 1}, {90, 90}, {0, 1}, {20, -15}, false,
         {20, 1175, 90, 90}, {610, 1175, 90, 90}},
        {"stretched bar, off centre", true, "", {0, 1}, {1, 1}, {-128, 170}, {0.5f, 1}, {-44, -130}, false,
         {20, 980, 592, 170}, {108, 980, 592, 170}},
        {"first grid cell", true, "", {0.5f, 1}, {0.5f, 1}, {140, 140}, {0.5f, 1}, {-240, -20}, false,
         {50, 1120, 140, 140}, {530, 1120, 140, 140}},
        {"child of the button", true, "top-left button", {1, 0}, {1, 0}, {20, 20}, {0, 0}, {5, 5}, false,
         {115, 1180, 20, 20}, {585, 1180, 20, 20}},
        {"spatial picture", true, "", {0, 0}, {0, 0}, {100, 100}, {0, 0}, {10, 10}, true,
         {10, 10, 100, 100}, {10, 10, 100, 100}},
        {"inside the picture", true, "spatial picture", {0, 0}, {0, 0}, {10, 10}, {0, 0}, {0, 0}, false,
         {10, 10, 10, 10}, {10, 10, 10, 10}},
        {"on the plain canvas", false, "", {0, 1}, {0, 1}, {90, 90}, {0, 1}, {20, -15}, false,
         {20, 1175, 90, 90}, {20, 1175, 90, 90}},
    };
    std::vector<GameObject*> objects;
    for (const Row& row : rows) {
        GameObject* parent = row.mirroringCanvas ? canvasObject : plain;
        for (size_t i = 0; i < objects.size(); ++i)
            if (rows[i].name == std::string(row.parent)) parent = objects[i];
        GameObject* o = scene.AddUi(row.name, parent, row.anchorMin, row.anchorMax, row.sizeDelta, row.pivot,
                                    row.anchored);
        o->Rect()->keepDirection = row.keepDirection;
        // Gives the object something to draw, so that it is listed in Canvas::Elements() and its
        // rect there can be compared as well.
        o->AddComponent<UiImage>();
        objects.push_back(o);
    }
    // English comes a second time to show that switching back restores the first rects instead of
    // mirroring once more.
    for (const char* language : {"English", "Arabic", "English"}) {
        Localization::SetLanguage(language);
        scene.Frame();
        const bool rtl = std::string(language) == "Arabic";
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string what = std::string(rows[i].name) + " in " + language;
            ExpectRect(Canvas::ScreenRectOf(*objects[i]), rtl ? rows[i].rightToLeft : rows[i].leftToRight, what);
            // The layout's own pass agrees with the read-only one.
            for (const auto& e : Canvas::Elements())
                if (e.object.Get() == objects[i]) ExpectRect(e.rect, Canvas::ScreenRectOf(*objects[i]), what);
        }
    }

    // Moves made in code stay what they say on the screen: a world move to
    // the right goes right, a drag or scroll by a screen delta goes its way.
    Localization::SetLanguage("Arabic");
    scene.Frame();
    GameObject* button = objects[0];
    // World x keeps growing to the right: the rect goes from 610 to 510. The anchored x, counted
    // from the right edge in this language, grows from 20 to 120 for the same move.
    button->SetPosition(button->Position() + glm::vec3(-100, 0, 0));
    scene.Frame();
    ExpectRect(Canvas::ScreenRectOf(*button), {510, 1175, 90, 90}, "moved left in Arabic");
    EXPECT_NEAR(button->Rect()->anchoredPosition.x, 120, 1e-3f);  // counted from the right

    GameObject* view = scene.AddUi("view", canvasObject, {0, 0}, {0, 0}, {200, 200}, {0, 0}, {0, 200});
    // Three times as wide as its view. Mirrored, both share their right edge at 720, so the
    // content reaches from 120 to 720 behind a view that starts at 520. Moved 50 to the right it
    // still covers the view.
    GameObject* content = scene.AddUi("content", view, {0, 0}, {0, 0}, {600, 200}, {0, 0});
    auto* scroll = view->AddComponent<UiScroll>();
    scroll->content = content;
    scroll->horizontal = true;
    scroll->vertical = false;
    scene.Frame();
    const float before = Canvas::ScreenRectOf(*content).x;
    scroll->ScrollBy({50, 0});
    scene.Frame();
    EXPECT_NEAR(Canvas::ScreenRectOf(*content).x, before + 50, 1e-3f);
}

// A screen canvas with a band 300 units high sits above a camera that must draw below it, and a
// canvas in the world is seen through that camera. The checks cover the camera's viewport in
// pixels and where the world canvas lands on the screen.
TEST(RenderCanvasTest, AWorldCanvasFollowsTheMainCameraAndACameraCanKeepBelowABand) {
    struct Case {
        int w, h;
        // Half the visible height in world units. On 720 x 1280 the viewport below the band is
        // 1280 - 300 = 980 px high, and 980 / (2 * 4.9) gives 100 px a unit.
        float size;            // what the camera is fitted to for that viewport
        ScreenRect viewport;   // pixels
        ScreenRect top, corner;
    };
    const Case cases[] = {
        // 100 px a world unit: the canvas covers the screen as a screen canvas would.
        {720, 1280, 4.9f, {0, 0, 720, 980}, {0, 880, 720, 100}, {0, 0, 100, 100}},
        // 3:4: the band is 240 px, 80 px a unit, the canvas centred on x.
        {768, 1024, 4.9f, {0, 0, 768, 784}, {96, 704, 576, 80}, {96, 0, 80, 80}},
        // 9:21: the view is fitted to the width, the level centred below the band.
        {720, 1680, 6.9f, {0, 0, 720, 1380}, {0, 1080, 720, 100}, {0, 200, 100, 100}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        RenderScene scene(c.w, c.h);
        Device::SetWindowSize(c.w, c.h);  // as the window is before a scene loads
        Camera* camera = scene.AddCamera(c.size);
        // The camera looks 1.5 units below the centre of the world canvas, which is half the
        // band's height at 100 px a unit. On 720 x 1680 the viewport's centre is at 690 px, so the
        // canvas's centre is at 840 and its lower edge at 840 - 640 = 200.
        camera->Owner().SetLocalPosition({0, -1.5f, -10});
        GameObject* hud = scene.AddCanvas();
        // Expanding takes the smaller factor, so 768 x 1024 gets 1024 / 1280 = 0.8 and a band of
        // 300 * 0.8 = 240 px.
        hud->GetComponent<Canvas>()->expand = true;
        GameObject* band = scene.AddUi("band", hud, {0, 1}, {1, 1}, {0, 300}, {0.5f, 1});
        camera->Owner().AddComponent<ViewportBelow>()->ceiling = band;
        GameObject* level = scene.world.CreateObject("Level");
        GameObject* ui = scene.world.CreateObject("UI", level);
        ui->AddRect();
        Canvas* canvas = ui->AddComponent<Canvas>();
        // One canvas unit is a hundredth of a world unit. At 80 px a unit that is 0.8 px, so the
        // 720 units of "top" become 576 px, with (768 - 576) / 2 = 96 left over on either side.
        canvas->worldScale = 0.01f;
        canvas->sortingOrder = -1;
        GameObject* top = scene.AddUi("top", ui, {0.5f, 1}, {0.5f, 1}, {720, 100}, {0.5f, 1}, {0, -300});
        top->AddComponent<UiImage>();
        GameObject* corner = scene.AddUi("corner", ui, {0, 0}, {0, 0}, {100, 100}, {0, 0});
        scene.Frame();
        ExpectRect(camera->PixelRect(), c.viewport, what + " viewport");
        ExpectRect(Canvas::ScreenRectOf(*top), c.top, what + " top");
        ExpectRect(Canvas::ScreenRectOf(*corner), c.corner, what + " corner");
        for (const auto& e : Canvas::Elements())
            if (e.object.Get() == top) ExpectRect(e.rect, c.top, what + " top, laid out");
        // A zoom of the camera zooms the canvas with it.
        camera->orthographicSize = c.size / 2;
        // Half the size means twice as many pixels for a world unit, so the width has to double,
        // though nothing on the canvas itself was changed.
        scene.Frame();
        EXPECT_NEAR(Canvas::ScreenRectOf(*top).w, c.top.w * 2, 1e-2f) << what;
    }
}

TEST(RenderCanvasTest, WorldMovesOfUiObjectsBecomeAnchoredMoves) {
    RenderScene scene;
    GameObject* canvas = scene.AddCanvas();
    GameObject* a = scene.AddUi("a", canvas, {0, 0}, {0, 0}, {100, 100}, {0.5f, 0.5f}, {100, 200});
    GameObject* b = scene.AddUi("b", canvas, {1, 1}, {1, 1}, {50, 50}, {0.5f, 0.5f}, {-60, -60});
    scene.Frame();
    // A UI object's world position is its pivot in screen pixels.
    EXPECT_NEAR(a->Position().x, 100, 1e-3f);
    EXPECT_NEAR(a->Position().y, 200, 1e-3f);
    // b hangs 60 in from the upper right corner, at 720 - 60 = 660 and 1280 - 60 = 1220. The
    // anchors of a are at the lower left, so the same place becomes an anchored position of (660,
    // 1220).
    a->SetPosition(b->Position());  // as a move tween to another UI object does
    scene.Frame();
    EXPECT_NEAR(a->Rect()->anchoredPosition.x, 660, 1e-3f);
    EXPECT_NEAR(a->Rect()->anchoredPosition.y, 1220, 1e-3f);
    EXPECT_NEAR(Canvas::ScreenRectOf(*a).Center().x, Canvas::ScreenRectOf(*b).Center().x, 1e-3f);
    // Anchored moves show up in the position too.
    a->Rect()->anchoredPosition = {10, 10};
    scene.Frame();
    EXPECT_NEAR(a->Position().x, 10, 1e-3f);

    // A hidden object shown and moved in the same frame (a coin flown from a
    // counter) starts where it was put.
    GameObject* coin = scene.AddUi("coin", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
    // Goes through a frame while hidden, so that the move after showing it comes before any layout
    // of the visible object. The layout that follows must not put it back to the centre.
    coin->SetActive(false);
    scene.Frame();
    coin->SetActive(true);
    coin->SetPosition(b->Position());
    scene.Frame();
    EXPECT_NEAR(Canvas::ScreenRectOf(*coin).Center().x, 660, 1e-3f);
    EXPECT_NEAR(Canvas::ScreenRectOf(*coin).Center().y, 1220, 1e-3f);

    // Moved under another parent keeping its place on the screen, it stays there.
    GameObject* panel = scene.AddUi("panel", canvas, {0, 0}, {1, 0.5f}, {0, 0});
    scene.Frame();
    coin->SetParent(panel, true);
    scene.Frame();
    EXPECT_NEAR(Canvas::ScreenRectOf(*coin).Center().x, 660, 1e-3f);
    EXPECT_NEAR(Canvas::ScreenRectOf(*coin).Center().y, 1220, 1e-3f);
    // Moved without keeping it, its anchors place it in the new parent.
    coin->SetParent(canvas, false);
    scene.Frame();
    // The coin is tied to the canvas's centre, (360, 640), so wherever its anchored position now
    // points, its centre must lie that far from there.
    const glm::vec2 anchored = coin->Rect()->anchoredPosition;
    EXPECT_NEAR(Canvas::ScreenRectOf(*coin).Center().x, 360 + anchored.x, 1e-3f);
    EXPECT_NEAR(Canvas::ScreenRectOf(*coin).Center().y, 640 + anchored.y, 1e-3f);
}

// Canvases follow their sorting order, so "behind" on order 0 comes before the panel on order 5,
// though the front canvas was made first. Within a canvas a parent comes before its children, and
// siblings keep the order in which they were added. The hidden object is left out.
TEST(RenderCanvasTest, ElementsAreInDrawOrderAcrossCanvasesWithClipsFromMasks) {
    RenderScene scene;
    GameObject* front = scene.AddCanvas();
    front->GetComponent<Canvas>()->sortingOrder = 5;
    GameObject* back = scene.AddCanvas();
    auto image = [&](const char* name, GameObject* parent, glm::vec2 size) {
        GameObject* o = scene.AddUi(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
        o->AddComponent<UiImage>();
        return o;
    };
    GameObject* panel = image("panel", front, {400, 400});
    panel->AddComponent<UiRectMask>();
    // Wider than the masked panel on purpose: its rect must stay the full 600, from 60 to 660,
    // while the clip is the panel's own {160, 440, 400, 400}. Cutting is left to whoever draws it.
    image("first", panel, {600, 100});
    GameObject* hidden = image("hidden", panel, {10, 10});
    GameObject* label = scene.AddUi("label", panel, {0, 0}, {1, 1}, {0, 0});
    // Texts are listed like pictures; switching raycastTarget off shows in the element but does
    // not remove it from the list.
    label->AddComponent<UiText>()->raycastTarget = false;
    image("last", panel, {10, 10});
    image("behind", back, {720, 1280});
    hidden->SetActive(false);
    scene.Frame();

    std::vector<std::string> order;
    for (const auto& e : Canvas::Elements()) order.push_back(e.object->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"behind", "panel", "first", "label", "last"}));
    const auto& elements = Canvas::Elements();
    EXPECT_FALSE(elements[1].clip.has_value());  // the mask clips its children, not itself
    // Asserted because the clip is dereferenced right after.
    ASSERT_TRUE(elements[2].clip.has_value());
    ExpectRect(*elements[2].clip, {160, 440, 400, 400}, "mask clip");
    ExpectRect(elements[2].rect, {60, 590, 600, 100}, "wide child");
    EXPECT_FALSE(elements[3].RaycastTarget());
    EXPECT_EQ(elements[0].canvasOrder, 0);
    EXPECT_EQ(elements[4].canvasOrder, 5);
}

// The layout keeps what did not change; after every kind of change each
// element's rect is still what a layout from scratch gives.
TEST(RenderCanvasTest, LayoutFollowsEveryChangeWhileKeepingTheRest) {
    RenderScene scene(720, 1600);
    GameObject* canvasObject = scene.AddCanvas();
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    auto image = [&](const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 size) {
        GameObject* o = scene.AddUi(name, parent, anchor, anchor, size);
        o->AddComponent<UiImage>();
        return o;
    };
    GameObject* panel = image("panel", canvasObject, {0.5f, 0.5f}, {400, 300});
    // Ties the panel to the device's safe area, so that the later change of that area has
    // something to move.
    panel->Rect()->safeArea = true;
    GameObject* button = image("button", panel, {0, 1}, {120, 60});
    GameObject* label = image("label", button, {1, 1}, {40, 20});
    GameObject* other = image("other", canvasObject, {0, 0}, {200, 200});
    GameObject* hidden = image("hidden", panel, {1, 0}, {50, 50});
    hidden->SetActive(false);
    scene.Frame();

    // Compares the rect the layout kept with the one ScreenRectOf works out for the same object,
    // so no coordinates need writing down for each change. The names check both the draw order and
    // that nothing is missing or left over.
    auto check = [&](const std::string& what, std::vector<std::string> names) {
        std::vector<std::string> order;
        for (const auto& e : Canvas::Elements()) {
            order.push_back(e.object->Name());
            ExpectRect(e.rect, Canvas::ScreenRectOf(*e.object), what + ": " + e.object->Name());
        }
        EXPECT_EQ(order, names) << what;
    };
    const std::vector<std::string> all = {"panel", "button", "label", "other"};
    check("first layout", all);

    // Changes are applied one after another to the same scene and are not undone, so `names` is
    // the list after all earlier rows as well. A new row has to fit that state.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<std::string> names;
    };
    GameObject* late = nullptr;
    const std::vector<Change> changes = {
        {"nothing", [] {}, all},
        {"a parent's size field", [&] { panel->Rect()->sizeDelta = {500, 200}; }, all},
        {"an anchored position field", [&] { label->Rect()->anchoredPosition = {-10, 5}; }, all},
        {"a scale", [&] { button->SetLocalScale({1.5f, 1.5f, 1}); }, all},
        {"a world move", [&] { button->SetPosition(button->Position() + glm::vec3(30, -20, 0)); }, all},
        {"a turn of the parent", [&] { panel->SetLocalEulerAngles({0, 0, 10}); }, all},
        {"a new parent", [&] { label->SetParent(other); }, {"panel", "button", "other", "label"}},
        {"the safe area", [&] { Device::SetSafeArea(SafeAreaRect{0, 100, 720, 1400}); }, {"panel", "button", "other", "label"}},
        {"the canvas scale", [&] { canvas->matchWidthOrHeight = 1; }, {"panel", "button", "other", "label"}},
        {"shown after its parent changed", [&] {
             // The panel is resized and laid out while its child is hidden. When the child
             // appears, its rect has to come from the new size and not from its last layout.
             panel->Rect()->sizeDelta = {300, 300};
             scene.Frame();
             hidden->SetActive(true);
         }, {"panel", "button", "hidden", "other", "label"}},
        {"a drawable switched off", [&] { button->GetComponent<UiImage>()->SetEnabled(false); },
         {"panel", "hidden", "other", "label"}},
        {"and on again", [&] { button->GetComponent<UiImage>()->SetEnabled(true); },
         {"panel", "button", "hidden", "other", "label"}},
        {"an object gone and one made in its place", [&] {
             // The frame in between lets the old object go before the new one is made. Nothing
             // remembered about the old one may pass to the new, even if it takes over the same
             // memory.
             scene.world.Destroy(hidden);
             scene.Frame();
             late = image("late", panel, {0.5f, 0}, {60, 30});
         }, {"panel", "button", "late", "other", "label"}},
    };
    for (const Change& c : changes) {
        c.apply();
        scene.Frame();
        check(c.what, c.names);
    }
    // Checks that the last change did run and fill the pointer, which is dereferenced next.
    ASSERT_NE(late, nullptr);
    // A later change of a field of the object made last is seen too.
    late->Rect()->sizeDelta = {10, 10};
    scene.Frame();
    check("the new object's field", {"panel", "button", "late", "other", "label"});
}

// A frame in which nothing the layout reads changed walks no canvas, even
// when texts, pictures and colours change (they are read when drawing); each
// change a layout does read is seen in the next frame, its rects right.
TEST(RenderCanvasTest, AStillCanvasIsNotWalkedAndEveryLayoutChangeIsSeen) {
    TwoLanguages languages;
    RenderScene scene(720, 1280);
    GameObject* canvasObject = scene.AddCanvas();
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    canvas->mirrorRightToLeft = true;
    GameObject* second = scene.AddCanvas();
    auto image = [&](const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 size) {
        GameObject* o = scene.AddUi(name, parent, anchor, anchor, size);
        o->AddComponent<UiImage>();
        return o;
    };
    GameObject* panel = image("panel", canvasObject, {0.5f, 0.5f}, {400, 300});
    GameObject* button = image("button", panel, {0, 1}, {120, 60});
    GameObject* label = scene.AddUi("label", button, {0, 0}, {1, 1}, {0, 0});
    label->AddComponent<UiText>()->text = "Play";
    GameObject* other = image("other", panel, {1, 0}, {50, 50});
    image("back", second, {0, 0}, {100, 100});
    scene.Frame();

    auto check = [&](const std::string& what, const std::vector<std::string>& names) {
        std::vector<std::string> order;
        for (const auto& e : Canvas::Elements()) {
            order.push_back(e.object->Name());
            ExpectRect(e.rect, Canvas::ScreenRectOf(*e.object), what + ": " + e.object->Name());
        }
        EXPECT_EQ(order, names) << what;
    };
    const std::vector<std::string> all = {"panel", "button", "label", "other", "back"};
    check("first layout", all);

    // Still frames, and frames that change only what is drawn.
    const uint64_t walked = Canvas::LayoutsWalked();
    scene.Frame();
    scene.Frame();
    label->GetComponent<UiText>()->SetText("Go");
    button->GetComponent<UiImage>()->color = {1, 0, 0, 1};
    scene.Frame();
    EXPECT_EQ(Canvas::LayoutsWalked(), walked);
    // The counter shows that no walk took place, and this shows that the element list is still
    // complete and right without one.
    check("still", all);
    // Reading a rect through a const object is no change either.
    EXPECT_EQ(std::as_const(*panel).Rect()->sizeDelta, glm::vec2(400, 300));
    scene.Frame();
    EXPECT_EQ(Canvas::LayoutsWalked(), walked);
    // Nor is a hidden object pulsing; it is placed where it is when shown.
    other->SetActive(false);
    // Hiding is itself a change the layout sees, so its walk is over before the counter is read.
    scene.Frame();
    const uint64_t hiddenWalked = Canvas::LayoutsWalked();
    for (int i = 0; i < 3; ++i) {
        // Ends at a scale of 1.3, so the object must be 50 * 1.3 = 65 wide once it is shown,
        // although no layout ran for any of these steps.
        other->SetLocalScale(glm::vec3(1.0f + 0.1f * float(i + 1)));
        scene.Frame();
    }
    EXPECT_EQ(Canvas::LayoutsWalked(), hiddenWalked);
    other->SetActive(true);
    scene.Frame();
    EXPECT_GT(Canvas::LayoutsWalked(), hiddenWalked);
    check("a hidden object moved, then shown", all);
    EXPECT_NEAR(Canvas::ScreenRectOf(*other).w, 50 * 1.3f, 0.01f);
    other->SetLocalScale(glm::vec3(1));

    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<std::string> names;
    };
    // Making the button the last sibling moves its label along with it, behind "other".
    const std::vector<std::string> reordered = {"panel", "other", "button", "label", "back"};
    // The first canvas gets order 3, so the second canvas now draws before it. The panel is
    // missing because its picture was switched off a row earlier; its children stay listed.
    const std::vector<std::string> backFirst = {"back", "other", "button", "label"};
    const std::vector<Change> changes = {
        {"a rect field", [&] { panel->Rect()->sizeDelta = {500, 200}; }, all},
        {"a local move", [&] { button->SetLocalPosition(button->LocalPosition() + glm::vec3(10, 0, 0)); }, all},
        {"a move of an object without a rect", [&] { label->SetLocalScale({2, 2, 1}); }, all},
        {"the order of siblings", [&] { button->SetAsLastSibling(); }, reordered},
        {"hidden", [&] { other->SetActive(false); }, {"panel", "button", "label", "back"}},
        {"shown", [&] { other->SetActive(true); }, reordered},
        {"a picture switched off", [&] { panel->GetComponent<UiImage>()->SetEnabled(false); },
         {"other", "button", "label", "back"}},
        {"the drawing order of the canvases", [&] { canvas->sortingOrder = 3; }, backFirst},
        {"the language's direction", [&] { Localization::SetLanguage("Arabic"); }, backFirst},
        {"the safe area", [&] { Device::SetSafeArea(SafeAreaRect{0, 100, 720, 1100}); }, backFirst},
        {"a canvas switched off", [&] { second->SetActive(false); }, {"other", "button", "label"}},
        {"an object made", [&] { image("late", panel, {0.5f, 0}, {60, 30}); }, {"other", "button", "label", "late"}},
        {"an object destroyed", [&] { scene.world.Destroy(other); }, {"button", "label", "late"}},
    };
    for (const Change& c : changes) {
        // Read anew for each change: the first frame after it must raise the counter, while the
        // last of the three frames must not.
        const uint64_t before = Canvas::LayoutsWalked();
        c.apply();
        scene.Frame();
        EXPECT_GT(Canvas::LayoutsWalked(), before) << c.what;
        check(c.what, c.names);
        scene.Frame();  // what a frame's end changed (an object deleted) is seen here
        const uint64_t after = Canvas::LayoutsWalked();
        scene.Frame();
        EXPECT_EQ(Canvas::LayoutsWalked(), after) << c.what << ": still again";
        check(c.what, c.names);
    }
}

} // namespace
