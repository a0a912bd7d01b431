// The laser's steady per-frame cost: the emitter and a chain of four mirrors
// recast their beams (a ray each, no allocation).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <vector>

#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Physics3D.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/World.h"
#include "puzzles/LaserReflector.h"
#include "puzzles/LaserSource.h"

namespace {

struct Chain {
    rb::World world;
    rb::Physics3D physics{world};
    LaserSource* source = nullptr;
    std::vector<LaserReflector*> mirrors;

    Chain() {
        auto* emitter = world.CreateObject("Emitter");
        emitter->AddComponent<rb::LineRenderer>();
        auto* start = world.CreateObject("Start", emitter);
        // A quarter turn about y carries the +z axis onto +x, toward the first mirror at (3, 0).
        start->SetRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
        source = emitter->AddComponent<LaserSource>();
        source->laserStartPoint = start;
        // A staircase: right, up, right, up, right into a wall.
        const glm::vec2 at[] = {{3, 0}, {3, 3}, {6, 3}, {6, 6}};
        // After this turn the thin side of each box faces along (0.7, -0.7), so a beam going (1,
        // 0) reflects to (0, 1), and at the next mirror back to (1, 0).
        const float turn[] = {-45, -45, -45, -45};
        for (int i = 0; i < 4; ++i) {
            auto* m = world.CreateObject("Mirror");
            m->SetTag("Reflector");
            m->SetPosition({at[i].x, at[i].y, 0});
            m->SetRotation(glm::quat(glm::radians(glm::vec3(0, 0, turn[i]))));
            m->AddComponent<rb::BoxCollider3D>()->size = {0.2f, 2, 1};
            m->AddComponent<rb::LineRenderer>();
            mirrors.push_back(m->AddComponent<LaserReflector>());
        }
        auto* wall = world.CreateObject("Wall");
        wall->SetPosition({12, 6, 0});
        wall->AddComponent<rb::BoxCollider3D>();
        for (int i = 0; i < 6; ++i) world.Step(1.0 / 60.0);  // started, the chain lit
    }
    // Calls the updates by hand, source first and mirrors in beam order, so the timing leaves out
    // the rest of a world step.
    void Recast() {
        source->OnUpdate();
        for (auto* m : mirrors) m->OnUpdate();
    }
};

void BM_LaserChainRecast(benchmark::State& state) {
    Chain chain;
    // Checked on the last mirror, since a beam lost earlier in the chain would leave fewer rays to
    // time.
    if (!chain.mirrors.back()->isOpen) {
        state.SkipWithError("the chain does not light");
        return;
    }
    // Bytes in use are compared across the whole loop, so this shows memory kept, not blocks
    // allocated and freed within a recast.
    size_t before = mallinfo2().uordblks;
    for (auto _ : state) chain.Recast();
    state.counters["heap_growth_bytes"] = double(mallinfo2().uordblks - before);
    state.counters["target"] = 5;  // us: five rays against six boxes
}
BENCHMARK(BM_LaserChainRecast)->Unit(benchmark::kMicrosecond);

} // namespace
