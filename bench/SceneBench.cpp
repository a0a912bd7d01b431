// Scene files: parsing a scene cold, instantiating it from the cache, and
// destroying it. The scene places 50 prefabs of 40 objects each; every
// object carries a sprite and a collider (two small component types of this
// benchmark). Goal: instantiation from the cache within 1.2 ms median
// (bench/run repeats each and reports medians).
#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/World.h"

namespace {

namespace fs = std::filesystem;

// Plain data only, so the timings show the cost of scene loading rather than of component work.
struct BenchSprite : rb::Component {
    RB_COMPONENT(BenchSprite)
    rb::Sprite sprite;
    glm::vec4 color{1, 1, 1, 1};
    int order = 0;
    bool flipX = false;
};

struct BenchCollider : rb::Component {
    RB_COMPONENT(BenchCollider)
    glm::vec2 size{1, 1};
    glm::vec2 offset{0, 0};
    bool trigger = false;
    rb::Ref<rb::GameObject> owner;
};

// These feed the size check (50 x 40 = 2,000 nodes). The shape of a prefab comes from the loops in
// AssetsDir, so change the two together.
constexpr int kPrefabs = 50;
constexpr int kObjectsPerPrefab = 40;

rb::ComponentRegistry& Registry() {
    static rb::ComponentRegistry reg;
    static bool once = [] {
        // These names are the keys ObjectJson writes, so a rename has to be made in both places.
        reg.Register<BenchSprite>()
            .Field("sprite", &BenchSprite::sprite)
            .Field("color", &BenchSprite::color)
            .Field("order", &BenchSprite::order)
            .Field("flipX", &BenchSprite::flipX);
        reg.Register<BenchCollider>()
            .Field("size", &BenchCollider::size)
            .Field("offset", &BenchCollider::offset)
            .Field("trigger", &BenchCollider::trigger)
            .Field("owner", &BenchCollider::owner);
        return true;
    }();
    (void)once;
    return reg;
}

// Piece i sits in a grid seven wide, so 38 lands at (3, 5). The prefab number p changes only the
// collider offset, in a cycle of three, which makes neighbouring prefab files differ.
std::string ObjectJson(int p, int i) {
    std::string name = "Piece" + std::to_string(i);
    return "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(i % 7) + ", " + std::to_string(i / 7) +
           "], \"components\": [{\"type\": \"BenchSprite\", \"sprite\": \"emoji:🍎\", \"color\": \"#FFCC00\", "
           "\"order\": " + std::to_string(i) + "}, {\"type\": \"BenchCollider\", \"size\": [0.5, 0.5], \"offset\": [0, " +
           std::to_string(p % 3) + "], \"trigger\": true, \"owner\": \"@.\"}]}";
}

// assets/levels/pNN.json (a root with 39 children in groups of 13) and scenes/Big.json placing them all.
struct TempFolder {
    std::string path;
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Writes the files once, on the first call, in a folder named by process id so parallel runs do
// not meet; the static TempFolder removes it at exit.
const std::string& AssetsDir() {
    static TempFolder dir{[] {
        fs::path root = fs::temp_directory_path() / (std::string("rb_scene_bench_") + std::to_string(::getpid()));
        fs::create_directories(root / "levels");
        fs::create_directories(root / "scenes");
        std::string scene = "{\"name\": \"Big\", \"objects\": [\n";
        for (int p = 0; p < kPrefabs; ++p) {
            std::string groups;
            // Counts objects made, starting with the root. Each group takes 12 pieces and then one
            // number for itself: pieces 1 to 12, 14 to 25 and 27 to 38, ending at 40.
            int made = 1;
            for (int g = 0; g < 3; ++g) {
                std::string children;
                for (int c = 0; c < 12; ++c, ++made) children += (c ? ", " : "") + ObjectJson(p, made);
                groups += (g ? ", " : "") + std::string("{\"name\": \"Group") + std::to_string(g) +
                          "\", \"components\": [{\"type\": \"BenchSprite\"}, {\"type\": \"BenchCollider\"}], "
                          "\"children\": [" + children + "]}";
                ++made;
            }
            // The unpadded name, p0.json to p49.json, has to match the prefab path written into
            // the scene below.
            std::ofstream(root / "levels" / (std::string("p") + std::to_string(p) + ".json"))
                << "{\"objects\": [{\"name\": \"Level\", \"components\": [{\"type\": \"BenchSprite\"}, "
                   "{\"type\": \"BenchCollider\"}], \"children\": [" << groups << "]}]}\n";
            scene += std::string(p ? ",\n" : "") + "{\"prefab\": \"levels/p" + std::to_string(p) +
                     ".json\", \"name\": \"Level" + std::to_string(p) + "\", \"position\": [" + std::to_string(p) + ", 0]}";
        }
        std::ofstream(root / "scenes" / "Big.json") << scene << "\n]}\n";
        return root.string();
    }()};
    return dir.path;
}

// Iterates over a copy of the root list, since Destroy may change the original. The step that
// follows lets deferred destruction finish, so the world is empty for the next pass.
void DestroyAll(rb::World& world) {
    for (rb::GameObject* root : std::vector<rb::GameObject*>(world.Roots())) world.Destroy(root);
    world.Step(1.0 / 60.0);
}

void BM_SceneParseCold(benchmark::State& state) {
    const std::string& dir = AssetsDir();
    for (auto _ : state) {
        // A new cache on every pass means nothing parsed earlier can be reused. It is also
        // destroyed inside the loop, so its teardown is part of the time.
        rb::SceneCache cache(dir, Registry());
        auto scene = cache.Get("scenes/Big.json");
        if (!scene) state.SkipWithError("the scene does not compile");
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_SceneParseCold)->Unit(benchmark::kMillisecond);

void BM_SceneInstantiate(benchmark::State& state) {
    rb::SceneCache cache(AssetsDir(), Registry());
    auto scene = cache.Get("scenes/Big.json");
    // Guards the measurement: a prefab that fails to load or changes size would otherwise be
    // compared with a goal set for 2,000 objects.
    if (!scene || scene->Nodes().size() != size_t(kPrefabs * kObjectsPerPrefab)) {
        state.SkipWithError("the scene does not compile to 2000 objects");
        return;
    }
    rb::World world;
    for (auto _ : state) {
        auto roots = scene->Instantiate(world);
        benchmark::DoNotOptimize(roots.data());
        // Clearing the world off the clock lets each pass start from an empty one, instead of
        // piling up 2,000 more objects.
        state.PauseTiming();
        DestroyAll(world);
        state.ResumeTiming();
    }
    state.counters["objects"] = double(scene->Nodes().size());
    state.counters["target"] = 1.2;  // ms
}
BENCHMARK(BM_SceneInstantiate)->Unit(benchmark::kMillisecond);

#ifdef __GLIBC__
// Heap bytes one instantiated object takes, its two components included.
void BM_SceneMemoryPerObject(benchmark::State& state) {
    rb::SceneCache cache(AssetsDir(), Registry());
    auto scene = cache.Get("scenes/Big.json");
    if (!scene) {
        state.SkipWithError("the scene does not compile");
        return;
    }
    rb::World world;
    double perObject = 0;
    for (auto _ : state) {
        size_t before = mallinfo2().uordblks;
        auto roots = scene->Instantiate(world);
        // Read while the objects are still alive. The returned roots vector is counted too, but
        // spread over 2,000 objects it adds little; the last pass gives the reported figure.
        size_t after = mallinfo2().uordblks;
        perObject = double(after - before) / double(scene->Nodes().size());
        state.PauseTiming();
        DestroyAll(world);
        state.ResumeTiming();
    }
    state.counters["bytes_per_object"] = perObject;
    state.counters["bytes_target"] = 1700;
}
BENCHMARK(BM_SceneMemoryPerObject)->Unit(benchmark::kMillisecond);
#endif

void BM_SceneDestroy(benchmark::State& state) {
    rb::SceneCache cache(AssetsDir(), Registry());
    auto scene = cache.Get("scenes/Big.json");
    if (!scene) {
        state.SkipWithError("the scene does not compile");
        return;
    }
    rb::World world;
    for (auto _ : state) {
        state.PauseTiming();
        scene->Instantiate(world);
        world.Step(1.0 / 60.0);  // starts run outside the measurement
        state.ResumeTiming();
        // The timed part includes the world step inside DestroyAll, so destruction put off until
        // that step is still measured.
        DestroyAll(world);
    }
}
BENCHMARK(BM_SceneDestroy)->Unit(benchmark::kMillisecond);

} // namespace
