// The canvas: laying out a menu-sized UI (a level grid of 64 buttons, each an
// image with a label, a lock icon and a star row, under panels: 270 objects)
// in a steady frame, in a frame where one button pulses, and in a frame where
// everything must be placed again (the canvas scale changes). A layout places
// only what changed: goal, a steady or one-pulse frame costs at most half of
// placing everything (bench/run prints the ratio). A still canvas of 1 or of
// 600 objects (BM_CanvasStill): a frame where nothing changed walks nothing,
// so its cost does not grow with the objects.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/Canvas.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/scene/World.h"

using namespace rb;

namespace {

GameObject* UiObject(World& world, const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 position, glm::vec2 size) {
    GameObject* o = world.CreateObject(name, parent);
    RectTransform& rect = o->AddRect();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

struct Menu {
    World world;
    GameObject* pulsing = nullptr;

    Menu() {
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* background = UiObject(world, "Background", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        background->AddComponent<UiImage>();
        GameObject* top = UiObject(world, "TopBar", canvas, {0, 1}, {1, 1}, {0, -60}, {0, 120});
        top->AddComponent<UiImage>();
        UiObject(world, "Title", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 80})->AddComponent<UiText>()->text =
            "Levels";
        GameObject* view = UiObject(world, "Viewport", canvas, {0, 0}, {1, 1}, {0, -60}, {-40, -160});
        view->AddComponent<UiRectMask>();
        GameObject* content = UiObject(world, "Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 1600});
        for (int i = 0; i < 64; ++i) {
            const glm::vec2 at{-240 + float(i % 4) * 160, -100 - float(i / 4) * 160};
            GameObject* button = UiObject(world, "Level", content, {0.5f, 1}, {0.5f, 1}, at, {140, 140});
            button->AddComponent<UiImage>();
            UiObject(world, "Number", button, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<UiText>()->text =
                std::to_string(i + 1);
            UiObject(world, "Lock", button, {1, 0}, {1, 0}, {-20, 20}, {40, 40})->AddComponent<UiImage>();
            UiObject(world, "Stars", button, {0.5f, 0}, {0.5f, 0}, {0, -10}, {100, 24});
            if (i == 5) pulsing = button;
        }
        world.Step(1.0 / 60.0);
        Canvas::LayoutAll(world);
    }
};

void BM_CanvasLayoutSteady(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) Canvas::LayoutAll(menu.world);
}
BENCHMARK(BM_CanvasLayoutSteady)->Unit(benchmark::kMicrosecond);

void BM_CanvasLayoutOnePulse(benchmark::State& state) {
    Menu menu;
    float t = 0;
    for (auto _ : state) {
        t = t > 1 ? 0 : t + 0.02f;
        menu.pulsing->SetLocalScale({1 + t * 0.1f, 1 + t * 0.1f, 1});
        Canvas::LayoutAll(menu.world);
    }
}
BENCHMARK(BM_CanvasLayoutOnePulse)->Unit(benchmark::kMicrosecond);

void BM_CanvasLayoutEverything(benchmark::State& state) {
    Menu menu;
    Canvas* canvas = menu.world.Roots().front()->GetComponent<Canvas>();
    canvas->referenceResolution = {720, 1280};
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        canvas->referenceResolution = wide ? glm::vec2(700, 1280) : glm::vec2(720, 1280);
        Canvas::LayoutAll(menu.world);
    }
}
BENCHMARK(BM_CanvasLayoutEverything)->Unit(benchmark::kMicrosecond);

// A canvas of N images (with a label each), laid out once, then still frames.
void BM_CanvasStill(benchmark::State& state) {
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        const glm::vec2 at{-300 + float(i % 8) * 80, 600 - float(i / 8) * 20};
        GameObject* o = UiObject(world, "Item", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {70, 16});
        o->AddComponent<UiImage>();
        if (i % 2 == 1) UiObject(world, "Label", o, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<UiText>()->text = "x";
    }
    world.Step(1.0 / 60.0);
    Canvas::LayoutAll(world);
    for (auto _ : state) Canvas::LayoutAll(world);
    state.counters["objects"] = double(world.ObjectCount());
}
BENCHMARK(BM_CanvasStill)->Arg(1)->Arg(600)->Unit(benchmark::kMicrosecond);

} // namespace
