// 2D physics: what enabling colliders costs, the lazy first sync, and the
// steady per-frame cost of queries and trigger contacts.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collisions2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics3D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/World.h"

using namespace rb;

namespace {

// A grid of n boxes, 1 unit apart, each under its own parent.
void FillGrid(World& world, int n) {
    // Column is i % 50 and row is i / 50, so 2,000 boxes fill 50 by 40 cells and box 510 sits at
    // (10, 10). Boxes 0.8 wide leave gaps of 0.2 between neighbours.
    for (int i = 0; i < n; ++i) {
        GameObject* parent = world.CreateObject("Cell");
        parent->SetLocalPosition({float(i % 50), float(i / 50), 0});
        world.CreateObject("Box", parent)->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    }
}

void BM_Physics2D_Enable2000Colliders(benchmark::State& state) {
    for (auto _ : state) {
        // Every pass needs a fresh world, because only newly added colliders pay the enabling
        // cost; building and dropping it stay off the clock.
        state.PauseTiming();
        auto world = std::make_unique<World>();
        auto physics = std::make_unique<Physics2D>(*world);
        state.ResumeTiming();
        FillGrid(*world, 2000);
        state.PauseTiming();
        // Physics goes first because it was built on the world; the stack-allocated benchmarks
        // below get the same order from their declarations.
        physics.reset();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Physics2D_Enable2000Colliders)->Unit(benchmark::kMillisecond);

void BM_Physics2D_FirstQueryOver2000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        auto physics = std::make_unique<Physics2D>(*world);
        FillGrid(*world, 2000);
        state.ResumeTiming();
        // The only timed statement: the first query meets 2,000 colliders not yet synced, and
        // DoNotOptimize keeps its result from being discarded.
        benchmark::DoNotOptimize(Physics2D::OverlapPoint({10, 10}));
        state.PauseTiming();
        physics.reset();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Physics2D_FirstQueryOver2000)->Unit(benchmark::kMillisecond);

void BM_Physics2D_OverlapPointStatic2000(benchmark::State& state) {
    World world;
    Physics2D physics(world);
    FillGrid(world, 2000);
    // Takes the one-time first sync before the clock starts, so the loop times lookups alone.
    Physics2D::OverlapPoint({0, 0});
    float x = 0;
    for (auto _ : state) {
        // Sweeps row 20 in steps of 0.37 and restarts after passing 49, so lookups land on
        // different cells, some in the gaps.
        x = x > 49 ? 0 : x + 0.37f;
        benchmark::DoNotOptimize(Physics2D::OverlapPoint({x, 20}));
    }
}
BENCHMARK(BM_Physics2D_OverlapPointStatic2000)->Unit(benchmark::kMicrosecond);

void BM_Physics2D_TriggerFrame(benchmark::State& state) {
    World world;
    Physics2D physics(world);
    FillGrid(world, 2000);
    std::vector<GameObject*> movers;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = world.CreateObject("Mover");
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetTrigger(true);
        movers.push_back(o);
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.05f;
        // Mover i slides along row i, from column i onward, so contacts begin and end as it
        // crosses boxes. Once t passes 40 all movers jump back, about every 800 frames.
        for (size_t i = 0; i < movers.size(); ++i) movers[i]->SetLocalPosition({t + float(i), float(i), 0});
        physics.AfterLateUpdate(world);
        if (t > 40) t = 0;
    }
}
BENCHMARK(BM_Physics2D_TriggerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// A steady frame of a still scene: 8,000 static colliders, nothing moves,
// with every physics system the engine runs (triggers, solid contacts, 3D).
// Goal: 20 us of physics.
void BM_Physics2D_StaticFrame8000(benchmark::State& state) {
    World world;
    Physics2D physics(world);
    Collisions2D collisions(world);
    Physics3D physics3d(world);
    FillGrid(world, 8000);
    auto frame = [&] {
        physics.AfterLateUpdate(world);
        collisions.AfterLateUpdate(world);
        physics3d.AfterLateUpdate(world);
    };
    // One untimed frame absorbs the first sync of all 8,000 colliders; the loop then sees an
    // unchanged scene.
    frame();
    for (auto _ : state) frame();
    state.counters["target"] = 20;  // us
}
BENCHMARK(BM_Physics2D_StaticFrame8000)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// A steady frame of N still kinematic bodies (each a box over a static box it
// touches): nothing moved, so nothing is asked again. Goal: flat, 20 us at 600.
void BM_Physics2D_StillKinematicBodies(benchmark::State& state) {
    World world;
    Physics2D physics(world);
    Collisions2D collisions(world);
    const int n = int(state.range(0));
    FillGrid(world, 2000);
    for (int i = 0; i < n; ++i) {
        GameObject* o = world.CreateObject("Body");
        o->SetLocalPosition({float(i % 50), float(i / 50), 0});
        o->AddComponent<Rigidbody2D>()->bodyType = BodyType2D::Kinematic;
        o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    }
    auto frame = [&] {
        physics.AfterLateUpdate(world);
        collisions.AfterLateUpdate(world);
    };
    frame();
    if (collisions.ContactCount() != size_t(n)) {
        state.SkipWithError("every body should touch its box");
        return;
    }
    for (auto _ : state) frame();
    state.counters["target"] = 20;  // us
}
BENCHMARK(BM_Physics2D_StillKinematicBodies)->Arg(1)->Arg(600)->Unit(benchmark::kMicrosecond);

} // namespace
