// One frame of the tween system with many live tweens on many objects.
// Goal: 2000 tweens moving and scaling 2000 objects in at most 0.16 ms a
// frame (Release build).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/motion/Tween.h"
#include "platform/scene/World.h"

using rb::Tweens;
using rb::World;

namespace {

constexpr double kStep = 1.0 / 60.0;

// Endless yoyo tweens never end, so every frame steps the same number.
void Populate(int objects, bool both) {
    World& world = World::Current();
    for (int i = 0; i < objects; ++i) {
        rb::GameObject* o = world.CreateObject("Tweened");
        o->SetPosition({float(i % 40), float(i / 40), 0});
        const float duration = 0.5f + float(i % 7) * 0.1f;
        const bool move = both || i % 2 == 0;
        const bool scale = both || i % 2 == 1;
        if (move)
            Tweens::Move(o, {float(i % 40) + 3, float(i / 40) + 1, 0}, duration)
                .SetEase(rb::Ease::OutQuad).SetLoops(-1, rb::LoopType::Yoyo);
        if (scale)
            Tweens::Scale(o, 1.5f, duration).SetEase(rb::Ease::InOutSine).SetLoops(-1, rb::LoopType::Yoyo);
    }
}

void RunFrames(benchmark::State& state, int objects, bool both, double targetMicros) {
    World world;
    Tweens tweens;
    world.AddSystem(&tweens);
    Populate(objects, both);
    world.Step(kStep);  // every tween is live and started from here on
    for (auto _ : state) world.Step(kStep);
    state.counters["tweens"] = double(Tweens::Count());
    if (targetMicros > 0) state.counters["target"] = targetMicros;
}

// 2000 objects, half moving and half scaling: 2000 tweens.
void BM_TweenFrame2000(benchmark::State& state) { RunFrames(state, 2000, false, 160); }
// 2000 objects each moving and scaling: 4000 tweens.
void BM_TweenFrame2000MoveAndScale(benchmark::State& state) { RunFrames(state, 2000, true, 0); }

} // namespace

BENCHMARK(BM_TweenFrame2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenFrame2000MoveAndScale)->Unit(benchmark::kMicrosecond);
