/*
 * Renders small scenes off a fixed setup and compares the resulting pixels with positions and
 * areas worked out by hand. A test builds its objects in a RenderScene, takes an Image with
 * Frame(), then probes single points with PixelAt or counts painted pixels in a rect with
 * CountDifferent. World tests share one geometry: the view's centre is pixel (360, 640), y grows
 * upwards and one unit is 128 px, so the offsets in the tables depend on the camera's default
 * size. The texture tests look at SpriteCache counts instead of pixels, because what matters there
 * is when a texture is made. The last test needs no scene and compares rasterized shapes with a
 * reference distance computed in the test itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "RenderTestScene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"

using namespace rb;
using rb::test::CountDifferent;
using rb::test::PixelAt;
using rb::test::RenderScene;

namespace {

// The exact value expected where nothing was drawn. It is also the background for CountDifferent,
// so a scene that clears to another colour would count as fully painted.
const glm::ivec4 kBlack{0, 0, 0, 255};

// Bounds on all three channels leave room for blending and edge smoothing, yet reject white, whose
// red is also 255, and an even red and blue mix.
bool IsRed(glm::ivec4 p) { return p.r > 200 && p.g < 40 && p.b < 40; }

TEST(RenderPixelsTest, FilledImagesCoverTheirShareFromTheOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        std::vector<glm::vec2> covered, empty;  // fractions of the image rect
    };
    // Points are measured from the bottom left with y up. A vertical fill of 0.25 from the bottom
    // ends at y 0.25, so 0.1 is red and 0.4 is still black. Radial fills turn clockwise from their
    // origin: half a turn from the bottom (0) covers the left side, and a quarter from the top (2)
    // covers the upper right.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.5f, {{0.25f, 0.5f}, {0.45f, 0.1f}}, {{0.75f, 0.5f}, {0.55f, 0.9f}}},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.5f, {{0.75f, 0.5f}}, {{0.25f, 0.5f}}},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.25f, {{0.5f, 0.1f}}, {{0.5f, 0.4f}, {0.5f, 0.9f}}},
        {"vertical from the top", FillMethod::Vertical, 1, 0.5f, {{0.5f, 0.9f}}, {{0.5f, 0.1f}}},
        {"radial half from the bottom, clockwise", FillMethod::Radial360, 0, 0.5f, {{0.2f, 0.2f}, {0.2f, 0.8f}},
         {{0.8f, 0.2f}, {0.8f, 0.8f}}},
        {"radial quarter from the top", FillMethod::Radial360, 2, 0.25f, {{0.8f, 0.8f}},
         {{0.2f, 0.8f}, {0.2f, 0.2f}, {0.8f, 0.2f}}},
    };
    for (const Case& c : cases) {
        RenderScene scene;
        GameObject* o = scene.AddUi("bar", scene.AddCanvas(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
        UiImage* image = o->AddComponent<UiImage>();
        image->color = {1, 0, 0, 1};
        image->type = ImageType::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const Image frame = scene.Frame();
        const ScreenRect r = Canvas::ScreenRectOf(*o);
        // Positions go through the rect the canvas reports, so the fractions hold whatever scale
        // the canvas applies to the 400 x 200 size.
        auto at = [&](glm::vec2 f) { return PixelAt(frame, int(r.x + f.x * r.w), int(r.y + f.y * r.h)); };
        for (glm::vec2 f : c.covered) EXPECT_TRUE(IsRed(at(f))) << c.name << " at " << f.x << "," << f.y;
        for (glm::vec2 f : c.empty) EXPECT_EQ(at(f), kBlack) << c.name << " at " << f.x << "," << f.y;
        // The points alone would miss a fill edge that is slightly off, so the painted area is
        // checked too, within 1% of the rect. The radial cases cut along the rect's centre lines,
        // where the share of the area equals the fill amount although the rect is not square.
        const int drawn = CountDifferent(frame, r, kBlack);
        EXPECT_NEAR(drawn, int(r.w * r.h * c.amount), int(r.w * r.h * 0.01f)) << c.name;
    }
}

TEST(RenderPixelsTest, WorldSpritesSortByLayerThenOrderThenDistance) {
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        bool aOnTop;
    };
    // Sprite a is created before b, so plain creation order would put b on top; three of the cases
    // expect a. In the distance case b has the smaller z, -1 against 1, and wins because smaller z
    // is nearer to the camera.
    const Case cases[] = {
        {"higher layer wins over order", "Foreground", 0, 0, "Default", 50, 0, true},
        {"higher order in one layer", "Default", 1, 0, "Default", 0, 0, true},
        {"nearer at equal order", "Default", 0, 1, "Default", 0, -1, false},
        {"unknown layer sorts as Default", "NoSuchLayer", 2, 0, "Default", 1, 0, true},
    };
    for (const Case& c : cases) {
        RenderScene scene;
        scene.AddCamera();
        auto add = [&](const char* name, const char* layer, int order, float z, glm::vec4 color) {
            GameObject* o = scene.world.CreateObject(name);
            o->SetLocalPosition({0, 0, z});
            auto* s = o->AddComponent<SpriteRenderer>();
            s->sprite = "shape:rect";
            s->color = color;
            s->sortingLayer = layer;
            s->sortingOrder = order;
        };
        // Both sprites sit on the same spot and differ in colour, so the centre pixel shows which
        // was drawn last: red for a, blue for b.
        add("a", c.layerA, c.orderA, c.zA, {1, 0, 0, 1});
        add("b", c.layerB, c.orderB, c.zB, {0, 0, 1, 1});
        const glm::ivec4 centre = PixelAt(scene.Frame(), 360, 640);
        EXPECT_EQ(IsRed(centre), c.aOnTop) << c.name;
        // The unknown layer name has to be logged once, and the other cases must not log it. The
        // std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        EXPECT_EQ(scene.CountLogs("NoSuchLayer"), std::string(c.layerA) == "NoSuchLayer" ? 1 : 0) << c.name;
    }
}

TEST(RenderPixelsTest, FlipsAndRotationsTurnTheImage) {
    // An upward triangle 2 units (256 px) tall at the centre: where is its tip?
    struct Case {
        const char* name;
        bool flipX, flipY;
        float angle;
        glm::ivec2 tip;  // offset from the centre, pixels
    };
    // The tip itself is 128 px from the centre, but the triangle has no width there. At 110 px it
    // is 18 px wide, enough for a sure hit. Positive angles turn counterclockwise: 30 degrees
    // moves (0, 110) to (-110 sin 30, 110 cos 30), about (-55, 95). The flip applies before the
    // turn: flipped, the tip is at (0, -110), and a quarter turn takes it to (110, 0).
    const Case cases[] = {
        {"as drawn", false, false, 0, {0, 110}},
        {"flipped vertically", false, true, 0, {0, -110}},
        {"flipped horizontally (no change)", true, false, 0, {0, 110}},
        {"a quarter turn", false, false, 90, {-110, 0}},
        {"a quarter turn, flipped", false, true, 90, {110, 0}},
        {"half a turn", false, false, 180, {0, -110}},
        {"30 degrees", false, false, 30, {-55, 95}},
    };
    // One scene serves all the cases, unlike the tests above, so each case has to remove its
    // triangle before the next one draws.
    RenderScene scene;
    scene.AddCamera();
    for (const Case& c : cases) {
        GameObject* o = scene.world.CreateObject("tri");
        o->SetLocalEulerAngles({0, 0, c.angle});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = "shape:triangle";
        s->size = {2, 2};
        s->flipX = c.flipX;
        s->flipY = c.flipY;
        s->color = {1, 0, 0, 1};
        const Image frame = scene.Frame();
        EXPECT_TRUE(IsRed(PixelAt(frame, 360 + c.tip.x, 640 + c.tip.y))) << c.name;
        // Beside the tip, across the triangle's axis, is empty.
        const glm::ivec2 beside = c.tip + glm::ivec2(glm::vec2(-c.tip.y, c.tip.x) * 0.8f);
        EXPECT_EQ(PixelAt(frame, 360 + beside.x, 640 + beside.y), kBlack) << c.name;
        // The triangle covers half its 256 x 256 box whichever way it is turned.
        EXPECT_NEAR(CountDifferent(frame, {360 - 182, 640 - 182, 364, 364}, kBlack), 256 * 256 / 2, 256 * 256 / 50)
            << c.name;
        // A triangle left visible would add its pixels to the next case's count and could cover
        // the point expected to be black.
        o->SetActive(false);
        scene.world.Destroy(o);
    }
}

TEST(RenderPixelsTest, LinesRunTheirGradientAtTheirWidth) {
    RenderScene scene;
    scene.AddCamera();  // 128 px a unit
    GameObject* o = scene.world.CreateObject("beam");
    o->SetLocalPosition({0, 1, 0});
    auto* line = o->AddComponent<LineRenderer>();
    // The middle point splits the line in two, so the checks also show that the gradient runs over
    // the whole length and does not start again at each segment.
    line->positions = {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    line->useWorldSpace = false;  // the points follow the object: one unit up
    line->SetWidth(0.5f);
    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    const Image frame = scene.Frame();
    // The ends lie 256 px from the centre. Sampling at 250 stays 6 px inside, where the gradient
    // has moved only about 1% (6 of 512 px) from its end colour. The height is 640 + 128 because
    // the object is one unit up.
    const glm::ivec4 start = PixelAt(frame, 360 - 250, 640 + 128), end = PixelAt(frame, 360 + 250, 640 + 128);
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.b, 40);
    EXPECT_GT(end.b, 200);
    EXPECT_LT(end.r, 40);
    const glm::ivec4 middle = PixelAt(frame, 360, 640 + 128);
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
    // 0.5 units = 64 px across.
    EXPECT_NEAR(CountDifferent(frame, {300, 640, 1, 256}, kBlack), 64, 2);
}

TEST(RenderPixelsTest, RoundCapsAndJoinsReachPastTheEndsAndRoundTheCorners) {
    // An L from (-1, 0) over (1, 0) up to (1, 1), 0.5 units (64 px) wide, 128 px a unit.
    struct Case {
        const char* name;
        bool caps, joins;
        bool pastStart, outsideCorner;
    };
    // The half width is 32 px, so a round cap reaches 32 px past the start and covers the point 20
    // px out, while a square end stops at the start itself. Caps and joins are switched
    // separately, to show that neither brings the other with it.
    const Case cases[] = {
        {"square", false, false, false, false},
        {"round caps", true, false, true, false},
        {"round joins", false, true, false, true},
    };
    for (const Case& c : cases) {
        RenderScene scene;
        scene.AddCamera();
        auto* line = scene.world.CreateObject("stroke")->AddComponent<LineRenderer>();
        line->positions = {{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}};
        line->SetWidth(0.5f);
        line->SetColors({1, 0, 0, 1}, {1, 0, 0, 1});
        line->roundCaps = c.caps;
        line->roundJoins = c.joins;
        const Image frame = scene.Frame();
        // 20 px before the start, on the line's axis.
        EXPECT_EQ(IsRed(PixelAt(frame, 360 - 128 - 20, 640)), c.pastStart) << c.name;
        // Outside the corner at 45 degrees, 28 px out: inside the disc, outside the wedge.
        EXPECT_EQ(IsRed(PixelAt(frame, 360 + 128 + 20, 640 - 20)), c.outsideCorner) << c.name;
        // The straight part is drawn either way.
        EXPECT_TRUE(IsRed(PixelAt(frame, 360, 640 + 20))) << c.name;
    }
}

TEST(RenderPixelsTest, UiDrawsOverTheWorldAndLaterSiblingsOnTop) {
    RenderScene scene;
    scene.AddCamera();
    auto* world = scene.world.CreateObject("world")->AddComponent<SpriteRenderer>();
    world->sprite = "shape:rect";
    world->size = {4, 4};
    GameObject* canvas = scene.AddCanvas();
    auto* under = scene.AddUi("under", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200})->AddComponent<UiImage>();
    under->color = {0, 1, 0, 1};
    auto* over = scene.AddUi("over", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100})->AddComponent<UiImage>();
    over->color = {1, 0, 0, 1};
    // The probes step out through nested sizes: over reaches 50 canvas units from the centre,
    // under reaches 100 and the world sprite 256 px. The offsets 80 and 150 land in the right band
    // as long as a canvas unit stays close to a pixel.
    const Image frame = scene.Frame();
    EXPECT_TRUE(IsRed(PixelAt(frame, 360, 640)));
    EXPECT_EQ(PixelAt(frame, 360 - 80, 640), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(PixelAt(frame, 360 - 150, 640), glm::ivec4(255, 255, 255, 255));  // the world sprite, 4 units wide
}

TEST(RenderPixelsTest, EmojiSpritesDrawInColourAndMissingSpritesAsAGreyBoxLoggedOnce) {
    RenderScene scene;
    scene.AddCamera();
    auto sprite = [&](const char* id, float x) {
        GameObject* o = scene.world.CreateObject(id);
        o->SetLocalPosition({x, 0, 0});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = id;
        s->size = {2, 2};
    };
    sprite("emoji:🍎", -1.4f);
    sprite("emoji:🦁", 1.4f);
    // Two kinds of missing sprite, an unknown shape and an emoji id that holds no emoji. Both lie
    // at the centre, where the grey box is probed below.
    sprite("shape:nonsense", 0);
    sprite("emoji:abc", 0);
    // The first frame's image is dropped. Drawing the missing sprites in two frames is what gives
    // the log counts of 1 at the end their meaning.
    scene.Frame();
    const Image frame = scene.Frame();
    // 2 units are 256 px at size 5 on 1280 px.
    const ScreenRect apple{360 - 1.4f * 128 - 128, 640 - 128, 256, 256};
    const int painted = CountDifferent(frame, apple, kBlack);
    EXPECT_GT(painted, 256 * 256 / 3);
    int red = 0;
    for (int y = int(apple.y); y < int(apple.y + apple.h); ++y)
        for (int x = int(apple.x); x < int(apple.x + apple.w); ++x)
            red += IsRed(PixelAt(frame, x, y)) || (PixelAt(frame, x, y).r > 180 && PixelAt(frame, x, y).g < 90);
    EXPECT_GT(red, 1000) << "the apple should be red, not a tinted silhouette";
    // Equal red and green with a value above 60 tells the placeholder from both the black
    // background and a coloured sprite.
    const glm::ivec4 grey = PixelAt(frame, 360 + 60, 640 + 20);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_GT(grey.r, 60);
    EXPECT_EQ(scene.CountLogs("[shape:nonsense]"), 1);
    EXPECT_EQ(scene.CountLogs("[emoji:abc]"), 1);
}

// A loaded scene's textures are made while it loads: every sprite (hidden or
// off the screen too) and the texts that show; nothing while drawing is off.
TEST(RenderPixelsTest, ASceneLoadMakesItsSpritesAndShownTextsAhead) {
    // The second pass has drawing switched off before the load and expects the same scene to make
    // nothing.
    for (bool drawing : {true, false}) {
        RenderScene scene;
        scene.AddCamera();
        scene.renderer->SetDrawing(drawing);
        GameObject* level = scene.world.CreateObject("Level");
        // Far is hidden through its inactive parent and is also out of view, so its star is made
        // only if the load looks at neither.
        level->SetActive(false);
        GameObject* far = scene.world.CreateObject("Far", level);
        far->SetLocalPosition({100, 0, 0});  // off the screen
        far->AddComponent<SpriteRenderer>()->sprite = Sprite{"shape:star"};
        GameObject* canvas = scene.AddCanvas();
        GameObject* card = scene.AddUi("Card", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200});
        card->AddComponent<UiImage>()->sprite = Sprite{"shape:rounded_rect"};
        card->SetActive(false);
        // This label is active itself but sits under the inactive card, so its text does not count
        // as shown and is left out of the load.
        scene.AddUi("Hidden label", card, {0, 0}, {1, 1}, {0, 0})->AddComponent<UiText>()->text = "later";
        scene.AddUi("Title", canvas, {0.5f, 1}, {0.5f, 1}, {400, 80})->AddComponent<UiText>()->text = "now";

        // With drawing on, this makes the star and the rounded rect, and one text, the title.
        scene.renderer->OnSceneLoaded(scene.world);
        SpriteCache& cache = scene.renderer->Sprites();
        EXPECT_EQ(cache.SpriteCount(), drawing ? 2u : 0u) << "drawing " << drawing;
        EXPECT_EQ(cache.TextCount(), drawing ? 1u : 0u) << "drawing " << drawing;
        if (!drawing) continue;
        // Now everything shows. Both sprites come from the cache, so their count stays at 2, while
        // the label's text is new and raises the text count from 1 to 2.
        level->SetActive(true);
        far->SetLocalPosition({0, 0, 0});
        card->SetActive(true);
        scene.Frame();
        EXPECT_EQ(cache.SpriteCount(), 2u) << "no sprite is made in play";
        EXPECT_EQ(cache.TextCount(), 2u) << "the hidden text is made when it shows";
    }
}

// Spread, a scene's load only lists what it would make; PrepareFor makes it a
// piece at a time (one at least per call, however small the budget) and says
// when all is made: the same sprites and texts as at once.
TEST(RenderPixelsTest, ASpreadSceneLoadMakesItsTexturesAPieceAtATime) {
    RenderScene scene;
    scene.AddCamera();
    GameObject* level = scene.world.CreateObject("Level");
    level->SetActive(false);
    scene.world.CreateObject("Star", level)->AddComponent<SpriteRenderer>()->sprite = Sprite{"shape:star"};
    GameObject* canvas = scene.AddCanvas();
    GameObject* card = scene.AddUi("Card", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200});
    card->AddComponent<UiImage>()->sprite = Sprite{"shape:rounded_rect"};
    scene.AddUi("Title", canvas, {0.5f, 1}, {0.5f, 1}, {400, 80})->AddComponent<UiText>()->text = "now";

    // Spreading is on only while the load is handled. The work listed then stays queued after the
    // switch goes off, and PrepareFor below still finds it.
    scene.renderer->SpreadScenePreparation(true);
    scene.renderer->OnSceneLoaded(scene.world);
    scene.renderer->SpreadScenePreparation(false);
    SpriteCache& cache = scene.renderer->Sprites();
    EXPECT_EQ(cache.SpriteCount() + cache.TextCount(), 0u) << "nothing made at the load";
    int calls = 0;
    size_t made = 0;
    // A zero budget brings out the minimum of one texture a call. Two sprites and one text make
    // three calls, and the third must already report that all is done, with no extra empty call.
    // The limit of 10 keeps a PrepareFor that never finishes from hanging the test.
    for (bool done = false; !done && calls < 10; ++calls) {
        done = scene.renderer->PrepareFor(std::chrono::microseconds(0));
        EXPECT_GT(cache.SpriteCount() + cache.TextCount(), made) << "call " << calls;
        made = cache.SpriteCount() + cache.TextCount();
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(cache.SpriteCount(), 2u);
    EXPECT_EQ(cache.TextCount(), 1u);
    EXPECT_TRUE(scene.renderer->PrepareFor(std::chrono::microseconds(0))) << "nothing left";
    scene.Frame();
    EXPECT_EQ(cache.SpriteCount(), 2u) << "no sprite is made in play";
}

TEST(RenderPixelsTest, SpritesAskedForAheadAreMadeAfterTheNextFramesDrawing) {
    for (const bool drawing : {true, false}) {
        test::RenderScene scene;
        scene.renderer->SetDrawing(drawing);
        scene.AddCamera();
        SpriteCache& cache = scene.renderer->Sprites();
        // Asked twice, an id is made once; asking makes nothing yet.
        // A frame makes one at least, more while its small budget lasts.
        scene.world.PrepareAhead({"shape:circle", "shape:star?n=6", "shape:circle"});
        EXPECT_EQ(cache.SpriteCount(), 0u);
        // Each frame that runs here must add at least one sprite, so the two distinct ids need at
        // most two. With drawing off nothing can be added, so the request must leave nothing
        // waiting and the loop body must not run.
        for (int frame = 0; frame < 3 && scene.renderer->SpritesAhead() > 0; ++frame) {
            const size_t before = cache.SpriteCount();
            scene.Frame();
            EXPECT_GT(cache.SpriteCount(), before);
        }
        EXPECT_EQ(cache.SpriteCount(), drawing ? 2u : 0u) << "drawing " << drawing;
        EXPECT_EQ(scene.renderer->SpritesAhead(), 0u);
    }
}

TEST(RenderPixelsTest, ScreenshotWritesAPngOrLogsAndFailsForAnUnwritablePath) {
    RenderScene scene;
    scene.AddCamera(5, {0.2f, 0.4f, 0.6f, 1});
    // Save is given only a path, so the frame has to be drawn before the first call for there to
    // be a picture to write.
    scene.Frame();
    // Nothing can be created under /proc, so this fails even for code that makes missing parent
    // directories first.
    const std::string bad = "/proc/no-such-dir/shot.png";
    EXPECT_FALSE(Screenshot::Save(bad));
    EXPECT_EQ(scene.CountLogs("screenshot: [" + bad + "] cannot write"), 1);

    // A full disk: /dev/full takes the file but fails every write.
    const std::string full = (std::filesystem::temp_directory_path() / "rb_render_test_full.png").string();
    // create_symlink throws if the name is already taken, for instance by an interrupted run.
    // Removing a symlink deletes the link and not the device it points to.
    std::filesystem::remove(full);
    std::filesystem::create_symlink("/dev/full", full);
    // Opening succeeds here, so Save can return false only by noticing the failed writes, which
    // buffered output may report as late as the flush or close.
    EXPECT_FALSE(Screenshot::Save(full));
    EXPECT_EQ(scene.CountLogs("screenshot: [" + full + "] cannot write"), 1);
    std::filesystem::remove(full);

    const std::string good = (std::filesystem::temp_directory_path() / "rb_render_test_shot.png").string();
    // An old file would let the size check pass without anything having been written.
    std::filesystem::remove(good);
    EXPECT_TRUE(Screenshot::Save(good));
    EXPECT_GT(std::filesystem::file_size(good), 100u);
    std::filesystem::remove(good);
}

// Shapes are drawn from their distance to the edge; large areas far from the
// edge are filled a block at a time. Pixel for pixel the same as the distance
// taken at every pixel, at sizes that are and are not whole blocks.
TEST(RenderPixelsTest, ShapesMatchTheirDistanceAtEveryPixel) {
    // Distance from p to the nearest point of the segment a to b. Clamping t keeps that point
    // between the ends, and the 1e-6 floor avoids a division by zero when a and b coincide.
    auto segment = [](glm::vec2 p, glm::vec2 a, glm::vec2 b) {
        const glm::vec2 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.f, 1.f);
        return glm::length(p - (a + ab * t));
    };
    // Signed distance to a closed polygon, negative inside: the smallest distance to any edge,
    // with the sign from counting how many edges a ray towards positive x crosses.
    auto polygon = [&](glm::vec2 p, const std::vector<glm::vec2>& poly) {
        float d = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            d = std::min(d, segment(p, poly[j], poly[i]));
            const glm::vec2 a = poly[i], b = poly[j];
            // Edges count only if their ends lie on different sides of p.y. This skips horizontal
            // edges, so the division by b.y - a.y is never by zero, and a vertex on the ray is not
            // counted twice.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -d : d;
    };
    // Lists 2n points counterclockwise from the top, outer ones at even indices and inner ones at
    // odd. For n = 5 they are 36 degrees apart.
    auto star = [](int n, glm::vec2 c, float r, float inner) {
        std::vector<glm::vec2> pts;
        for (int i = 0; i < n * 2; ++i) {
            const float a = 3.14159265358979f / 2 + 2 * 3.14159265358979f * float(i) / float(n * 2);
            pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * ((i % 2) ? r * inner : r));
        }
        return pts;
    };
    for (const int size : {256, 61, 7}) {
        // The radius leaves a margin of one pixel: 127 for size 256, 2.5 for size 7.
        const float s = float(size), r = s / 2 - 1;
        const glm::vec2 c{s / 2, s / 2};
        const std::vector<glm::vec2> five = star(5, c, r, 0.5f), seven = star(7, c, r, 0.3f);
        const std::vector<glm::vec2> tri{{1, 1}, {s - 1, 1}, {s / 2, s - 1}};
        struct Case {
            std::string id;
            std::function<float(glm::vec2)> sdf;
        };
        // The reference formulas also fix the default parameters: a plain star has 5 points and an
        // inner radius of 0.5. The ring with t = 0.3 is a band from 0.7 r to r, and the line is s
        // / 8 thick, 32 px at size 256. The lambdas hold references to this pass's locals, so they
        // must not outlive it.
        const std::vector<Case> cases = {
            {"shape:circle", [&](glm::vec2 p) { return glm::length(p - c) - r; }},
            {"shape:ring?t=0.3",
             [&](glm::vec2 p) { return std::fabs(glm::length(p - c) - (r - 0.3f * r / 2)) - 0.3f * r / 2; }},
            {"shape:line", [&](glm::vec2 p) { return std::fabs(p.y - c.y) - 0.125f * s / 2; }},
            {"shape:triangle", [&](glm::vec2 p) { return polygon(p, tri); }},
            {"shape:star", [&](glm::vec2 p) { return polygon(p, five); }},
            {"shape:star?n=7&inner=0.3", [&](glm::vec2 p) { return polygon(p, seven); }},
        };
        for (const Case& k : cases) {
            const Image image = SpriteCache::RasterizeShape(k.id, size);
            // An ASSERT, because the loops below index the image by size and must not run on a
            // narrower one.
            ASSERT_EQ(image.width, size) << k.id;
            int wrong = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    // Samples the pixel's centre. Image rows run from the top down while the
                    // distances use y up, so at size 256 row 0 is sampled at y 255.5.
                    const float d = k.sdf({float(x) + 0.5f, float(size - y) - 0.5f});
                    // The edge fades over one pixel: fully opaque from 0.5 px inside, clear from
                    // 0.5 px outside. On the edge itself d is 0, which gives 127.5 + 0.5, so alpha
                    // 128.
                    const int alpha = int(std::clamp(0.5f - d, 0.f, 1.f) * 255.f + 0.5f);
                    const uint8_t* px = image.At(x, y);
                    // Alpha must match exactly, and red must be 255 even where the pixel is
                    // transparent. Mismatches are added up so that a bad shape gives one failure
                    // and not thousands.
                    wrong += px[3] != alpha || px[0] != 255;
                }
            EXPECT_EQ(wrong, 0) << k.id << " at " << size;
        }
    }
}

} // namespace
