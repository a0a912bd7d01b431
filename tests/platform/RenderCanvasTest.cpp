/*
 * These tests check how UI rects are scaled, placed and ordered on a canvas. Most of them build a
 * RenderScene, add objects with anchors, change something, run scene.Frame() and then read the
 * result through Canvas::ScreenRectOf, Canvas::Elements() or the object's own position and rect.
 * The frame in between matters, because the expected values are those that hold after a layout.
 * Where no screen size is given the screen is 720 x 1280, the same as the reference size, so one
 * canvas unit is one pixel and y runs upwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"

using namespace rb;
using rb::test::RenderScene;

namespace {

// Compares side by side within a hundredth of a pixel, which absorbs float rounding from the
// scale. The four checks are not fatal, so one failure still shows how far off the other sides
// are.
void ExpectRect(const ScreenRect& got, const ScreenRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

TEST(RenderCanvasTest, ScaleFollowsTheScreenByWidthHeightOrBlend) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({720, 1280}, {720, 1280}, 0), 1);
    // Both ratios are 1.5 here (1080 / 720 and 1920 / 1280), so the blend value cannot change the
    // result.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1080, 1920}, {720, 1280}, 0.3f), 1.5f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({720, 1600}, {720, 1280}, 0), 1);
    // Match 0 follows the width and 1 follows the height: 720 x 1600 gives 720 / 720 = 1 above and
    // 1600 / 1280 = 1.25 here.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({720, 1600}, {720, 1280}, 1), 1.25f);
    // The blend is geometric, not linear. The ratios are 2 and 1, so halfway is sqrt(2 * 1) =
    // 1.414, where a plain average would give 1.5.
    EXPECT_NEAR(Canvas::ScaleFor({1440, 1280}, {720, 1280}, 0.5f), std::sqrt(2.f), 1e-5f);
    // Expand: the whole reference fits, on a tall phone and on a wide tablet alike.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({720, 1560}, {720, 1280}, 0.5f, true), 1);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({960, 1280}, {720, 1280}, 0.5f, true), 1);
    // Expand takes the smaller ratio and ignores the blend: 1080 / 720 = 1.5 against 2340 / 1280 =
    // 1.83.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1080, 2340}, {720, 1280}, 0.5f, true), 1.5f);
}

TEST(RenderCanvasTest, RectLayoutTableAcrossScreenSizes) {
    struct Screen {
        int w, h;
        float match;
    };
    // Expected rects in canvas units from the canvas's bottom-left, given the canvas size.
    using Expect = std::function<ScreenRect(glm::vec2)>;
    // One object to lay out. A parent is named by an earlier row's name, so a child has to come
    // after its parent in the table; a name that matches no earlier row leaves the object directly
    // on the canvas.
    struct Row {
        const char* name;
        const char* parent;  // "" = the canvas
        glm::vec2 anchorMin, anchorMax, sizeDelta, pivot, anchored;
        glm::vec3 scale;
        Expect expect;
    };
    // The expected rects are worked out by hand from anchors, size and pivot. For the top bar, the
    // anchors span the width, so a size of -20 leaves c.x - 20; its top edge is the pivot, 30
    // below the canvas top, and with height 200 the bottom is at c.y - 230. The child centred in
    // it has its middle at c.y - 130, so its own bottom is 25 lower, at c.y - 155.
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
    // The screens cover an exact fit, a uniform enlargement, a tall screen matched by width and
    // then by height, and a landscape one. In the last, the ratios 1.778 and 0.5625 blend back to
    // a scale of 1, but the canvas is 1280 x 720 units.
    for (const Screen screen : {Screen{720, 1280, 0}, Screen{1080, 1920, 0}, Screen{720, 1600, 0},
                                Screen{720, 1600, 1}, Screen{1280, 720, 0.5f}}) {
        RenderScene scene(screen.w, screen.h);
        GameObject* canvasObject = scene.AddCanvas();
        Canvas* canvas = canvasObject->GetComponent<Canvas>();
        canvas->matchWidthOrHeight = screen.match;
        std::vector<GameObject*> objects;
        for (const Row& row : rows) {
            GameObject* parent = canvasObject;
            // objects runs parallel to rows, so index i is the same entry in both while the list
            // is still growing.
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
        // The canvas is the screen divided by the scale. At 720 x 1600 with match 1 the scale is
        // 1.25 and the canvas is 576 x 1280 units, so rows anchored to the right or the centre
        // move with it.
        const glm::vec2 size = glm::vec2(screen.w, screen.h) / s;
        for (size_t i = 0; i < rows.size(); ++i) {
            const ScreenRect want = rows[i].expect(size);
            const std::string what = std::string(rows[i].name) + " on " + std::to_string(screen.w) + "x" +
                                     std::to_string(screen.h) + " match " + std::to_string(screen.match);
            // The table is in canvas units and ScreenRectOf answers in pixels, hence the factor s
            // on position and size alike.
            ExpectRect(Canvas::ScreenRectOf(*objects[i]), {want.x * s, want.y * s, want.w * s, want.h * s}, what);
        }
    }
}

TEST(RenderCanvasTest, WorldMovesOfUiObjectsBecomeAnchoredMoves) {
    RenderScene scene;
    GameObject* canvas = scene.AddCanvas();
    GameObject* a = scene.AddUi("a", canvas, {0, 0}, {0, 0}, {100, 100}, {0.5f, 0.5f}, {100, 200});
    // Anchored to the top-right corner, so its pivot is at (720 - 60, 1280 - 60) = (660, 1220).
    GameObject* b = scene.AddUi("b", canvas, {1, 1}, {1, 1}, {50, 50}, {0.5f, 0.5f}, {-60, -60});
    scene.Frame();
    // A UI object's world position is its pivot in screen pixels.
    EXPECT_NEAR(a->Position().x, 100, 1e-3f);
    EXPECT_NEAR(a->Position().y, 200, 1e-3f);
    a->SetPosition(b->Position());  // as a move tween to another UI object does
    scene.Frame();
    // The anchors of a stay at the bottom-left corner, so at scale 1 the new offset equals the
    // target's pixel position. The move has to end up in anchoredPosition, or a later layout would
    // put the object back at (100, 200).
    EXPECT_NEAR(a->Rect()->anchoredPosition.x, 660, 1e-3f);
    EXPECT_NEAR(a->Rect()->anchoredPosition.y, 1220, 1e-3f);
    // The centres coincide because both pivots are in the middle, although the two sizes differ.
    EXPECT_NEAR(Canvas::ScreenRectOf(*a).Center().x, Canvas::ScreenRectOf(*b).Center().x, 1e-3f);
    // Anchored moves show up in the position too.
    a->Rect()->anchoredPosition = {10, 10};
    scene.Frame();
    EXPECT_NEAR(a->Position().x, 10, 1e-3f);

    // A hidden object shown and moved in the same frame (a coin flown from a
    // counter) starts where it was put.
    GameObject* coin = scene.AddUi("coin", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
    // A frame passes while the coin is hidden, so that it is then shown with no frame between
    // SetActive and SetPosition. If the next layout placed it by its old offset, it would be at
    // the screen centre (360, 640) instead of (660, 1220).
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
    // The panel covers the lower half of the canvas and its centre is (360, 320). The coin is
    // anchored to that centre, so its offset has to become (300, 900) for it to stay at (660,
    // 1220).
    coin->SetParent(panel, true);
    scene.Frame();
    EXPECT_NEAR(Canvas::ScreenRectOf(*coin).Center().x, 660, 1e-3f);
    EXPECT_NEAR(Canvas::ScreenRectOf(*coin).Center().y, 1220, 1e-3f);
    // Moved without keeping it, its anchors place it in the new parent.
    coin->SetParent(canvas, false);
    scene.Frame();
    // The offset is read back after the frame and checked against the canvas centre (360, 640), so
    // this holds the rect and the field together without fixing the offset's value.
    const glm::vec2 anchored = coin->Rect()->anchoredPosition;
    EXPECT_NEAR(Canvas::ScreenRectOf(*coin).Center().x, 360 + anchored.x, 1e-3f);
    EXPECT_NEAR(Canvas::ScreenRectOf(*coin).Center().y, 640 + anchored.y, 1e-3f);
}

TEST(RenderCanvasTest, ElementsAreInDrawOrderAcrossCanvasesWithClipsFromMasks) {
    RenderScene scene;
    GameObject* front = scene.AddCanvas();
    // The front canvas is created first but given the higher order, so creation order alone would
    // produce the wrong sequence below.
    front->GetComponent<Canvas>()->sortingOrder = 5;
    GameObject* back = scene.AddCanvas();
    auto image = [&](const char* name, GameObject* parent, glm::vec2 size) {
        GameObject* o = scene.AddUi(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
        o->AddComponent<UiImage>();
        return o;
    };
    // Centred on the screen, a 400 x 400 panel has its corner at (360 - 200, 640 - 200) = (160,
    // 440). That is the clip expected for its children.
    GameObject* panel = image("panel", front, {400, 400});
    panel->AddComponent<UiRectMask>();
    // Wider than the panel on purpose: the element keeps its full 600 px rect, starting at x = 60,
    // and the clip is carried beside it instead of shrinking it.
    image("first", panel, {600, 100});
    GameObject* hidden = image("hidden", panel, {10, 10});
    GameObject* label = scene.AddUi("label", panel, {0, 0}, {1, 1}, {0, 0});
    label->AddComponent<UiText>()->raycastTarget = false;
    image("last", panel, {10, 10});
    image("behind", back, {720, 1280});
    // An inactive object must not appear in the element list at all, so there is no entry between
    // "first" and "label".
    hidden->SetActive(false);
    scene.Frame();

    std::vector<std::string> order;
    for (const auto& e : Canvas::Elements()) order.push_back(e.object->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"behind", "panel", "first", "label", "last"}));
    const auto& elements = Canvas::Elements();
    EXPECT_FALSE(elements[1].clip.has_value());  // the mask clips its children, not itself
    // Fatal, because the next line dereferences the optional.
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
    // The screen is taller than the reference, so the later switch from matching width to matching
    // height really changes the scale, from 1 to 1.25.
    RenderScene scene(720, 1600);
    GameObject* canvasObject = scene.AddCanvas();
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    auto image = [&](const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 size) {
        GameObject* o = scene.AddUi(name, parent, anchor, anchor, size);
        o->AddComponent<UiImage>();
        return o;
    };
    // The chain panel, button, label shows whether a change high up reaches the objects below it,
    // while "other" sits outside that chain.
    GameObject* panel = image("panel", canvasObject, {0.5f, 0.5f}, {400, 300});
    // With this flag set, the later safe area step has a rect to act on.
    panel->Rect()->safeArea = true;
    GameObject* button = image("button", panel, {0, 1}, {120, 60});
    GameObject* label = image("label", button, {1, 1}, {40, 20});
    GameObject* other = image("other", canvasObject, {0, 0}, {200, 200});
    GameObject* hidden = image("hidden", panel, {1, 0}, {50, 50});
    hidden->SetActive(false);
    scene.Frame();

    // Checks the rect held in each listed element against ScreenRectOf for the same object, and
    // the complete list of names. The names catch elements that stay after they should be gone, or
    // that are missing and so would have no rect to compare.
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

    // One step: apply makes the change, one frame follows, and names is the draw order expected
    // after it.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<std::string> names;
    };
    // Declared ahead of the table because the last step captures it by reference and fills it in.
    GameObject* late = nullptr;
    // The steps build on each other in one scene. Once label has moved under "other", for example,
    // later lists keep it there, and switching off the button's image drops just the button.
    // Inserting or reordering steps means revising the names after them.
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
             // The parent is resized and a whole frame passes while the child is still hidden, so
             // the child must pick up the new size when it is shown, not the place it would have
             // had before.
             panel->Rect()->sizeDelta = {300, 300};
             scene.Frame();
             hidden->SetActive(true);
         }, {"panel", "button", "hidden", "other", "label"}},
        {"a drawable switched off", [&] { button->GetComponent<UiImage>()->SetEnabled(false); },
         {"panel", "hidden", "other", "label"}},
        {"and on again", [&] { button->GetComponent<UiImage>()->SetEnabled(true); },
         {"panel", "button", "hidden", "other", "label"}},
        {"an object gone and one made in its place", [&] {
             scene.world.Destroy(hidden);
             // Lets a frame run without the destroyed object before another is added under the
             // same parent.
             scene.Frame();
             late = image("late", panel, {0.5f, 0}, {60, 30});
         }, {"panel", "button", "late", "other", "label"}},
    };
    for (const Change& c : changes) {
        c.apply();
        scene.Frame();
        check(c.what, c.names);
    }
    // Guards the dereference below in case the last step did not run.
    ASSERT_NE(late, nullptr);
    // A later change of a field of the object made last is seen too.
    late->Rect()->sizeDelta = {10, 10};
    scene.Frame();
    check("the new object's field", {"panel", "button", "late", "other", "label"});
}

} // namespace
