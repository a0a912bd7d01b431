// Unloading: destroying every object of a world whose objects each draw a
// sprite, at 2,000 and at 8,000 objects. The cost must grow with the objects
// (bench/run prints the ratio of the two beside its goal, 4.5: linear).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace {

void BM_UnloadSpriteObjects(benchmark::State& state) {
    const int count = int(state.range(0));
    rb::World world;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) world.CreateObject("Piece")->AddComponent<rb::SpriteRenderer>();
        world.Step(1.0 / 60.0);
        state.ResumeTiming();
        for (rb::GameObject* root : std::vector<rb::GameObject*>(world.Roots())) world.Destroy(root);
        world.Step(1.0 / 60.0);
    }
    state.counters["objects"] = count;
}
BENCHMARK(BM_UnloadSpriteObjects)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace
