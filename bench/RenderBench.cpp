// Rendering: one frame of a 40-object scene drawn headless (the software
// renderer at 720 x 1280), and one whole world-loop frame of a visible
// 40-object prefab. The prefab holds a background, emoji and shape sprites,
// a gradient line, a particle burst, a world text and a canvas with images,
// a filled bar and texts. Goals: 4 ms for the drawn frame, 5 ms for the loop.
// And one text made anew (laid out, shaped and drawn, as when a riddle or a
// count changes; its texture is then kept): 2 ms, an eighth of a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/render/Fonts.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/World.h"

namespace {

namespace fs = std::filesystem;

// The registry is a function-local static, so it is built on the first call and the same reference
// is handed out for the rest of the run. Each Stage passes it to its SceneCache, so component
// types have to be registered here before a prefab that names them is loaded.
rb::ComponentRegistry& Registry() {
    static rb::ComponentRegistry reg;
    // The initializer of a static runs once, which keeps a second Stage from registering the
    // render components again. It has to stand after reg, because the lambda fills reg.
    static bool once = [] {
        rb::RegisterRenderComponents(reg);
        return true;
    }();
    (void)once;
    return reg;
}

// Builds one JSON object by plain joining, with no escaping, so the names, sprites and colors
// passed in must hold no quotes or backslashes. The numbers go through std::to_string, which gives
// six decimals: an x of 1.5 is written as 1.500000.
std::string Sprite(const std::string& name, float x, float y, const std::string& sprite, const std::string& color,
                   int order) {
    return "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(x) + ", " + std::to_string(y) +
           "], \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"" + sprite + "\", \"color\": \"" +
           color + "\", \"sortingOrder\": " + std::to_string(order) + "}]}";
}

// Here rect and component are finished JSON that is pasted in as it stands; only the name gets its
// quotes added. A bad fragment therefore shows up only when the prefab is loaded, as a failed
// Stage::Build.
std::string Ui(const std::string& name, const std::string& rect, const std::string& component) {
    return "{\"name\": \"" + name + "\", \"rect\": " + rect + ", \"components\": [" + component + "]}";
}

// levels/visible.json: 40 objects, all drawn: the root, a background, 25
// sprites, a line, particles, a label, the canvas and its nine children.
std::string PrefabJson() {
    // The piece loop takes these in turn with i % 10, so 25 pieces use the first five three times
    // and the other five twice.
    const char* sprites[] = {"emoji:🍎", "emoji:🐶", "emoji:⭐", "emoji:🎈", "shape:circle", "shape:rounded_rect",
                             "shape:star", "shape:polygon:6", "shape:ring", "shape:triangle"};
    std::string children = Sprite("Background", 0, 0, "shape:rect", "#335577", -10);
    // Sprite has no scale argument, so the scale is spliced in just before the components key.
    // This must happen while children holds the background alone, since find returns the first
    // match. If the key were renamed in Sprite, find would give npos and insert would throw.
    children.insert(children.find("\"components\""), "\"scale\": [6, 10], ");
    // The pieces fill a grid of four columns, 1.5 units apart both ways, from the top left. Piece
    // 5 is in column 1 of row 1, at (-0.7, 2.3), and piece 24 stands alone in row 6 at y = -5.2.
    // Where i is a multiple of 3 the piece is tinted, and i is also its sorting order, so later
    // pieces have higher orders.
    for (int i = 0; i < 25; ++i)
        children += ", " + Sprite("Piece" + std::to_string(i), -2.2f + float(i % 4) * 1.5f, 3.8f - float(i / 4) * 1.5f,
                                  sprites[i % 10], i % 3 ? "#FFFFFF" : "#FFCC66", i);
    children += ", {\"name\": \"Line\", \"components\": [{\"type\": \"LineRenderer\", \"positions\": "
                "[[-2, -4, 0], [0, -3.5, 0], [2, -4.2, 0]], \"startColor\": \"#FF0000\", \"endColor\": \"#0000FF\", "
                "\"startWidth\": 0.15, \"endWidth\": 0.15}]}";
    children += ", {\"name\": \"Sparks\", \"position\": [1, -2], \"components\": [{\"type\": \"ParticleSystem\", "
                "\"burstCount\": 30, \"loop\": true, \"lifetime\": 2}]}";
    children += ", {\"name\": \"Label\", \"position\": [0, -1.5], \"components\": [{\"type\": \"TextRenderer\", "
                "\"text\": \"Level 12\", \"fontSize\": 0.6}]}";
    // The canvas children are gathered in a string of their own because they nest one level deeper
    // than the sprites. The first entry has no leading comma and each later one brings its own,
    // which keeps the list valid JSON.
    std::string ui = Ui("Top", R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 120]})",
                        R"({"type": "UiImage", "sprite": "shape:rounded_rect", "color": "#00000080"})");
    ui += ", " + Ui("Coins", R"({"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [-20, -20], "size": [200, 80]})",
                    R"({"type": "UiText", "text": "🪙 120", "fontSize": 48, "alignment": "MiddleRight", "color": "#FFFFFF"})");
    ui += ", " + Ui("Title", R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, -20], "size": [-300, 80]})",
                    R"({"type": "UiText", "text": "What is heavier?", "fontSize": 44, "alignment": "MiddleLeft", "color": "#FFFFFF"})");
    ui += ", " + Ui("Hint", R"({"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [30, 30], "size": [120, 120]})",
                    R"({"type": "UiImage", "sprite": "emoji:💡"})");
    ui += ", " + Ui("Skip", R"({"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "pos": [-30, 30], "size": [120, 120]})",
                    R"({"type": "UiImage", "sprite": "shape:circle", "color": "#44AA44"})");
    ui += ", " + Ui("BarBack", R"({"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pos": [0, 90], "size": [300, 30]})",
                    R"({"type": "UiImage", "sprite": "shape:rounded_rect", "color": "#222222"})");
    // The bar has the same anchors, position and size as BarBack, so both must be changed together
    // to keep them aligned.
    ui += ", " + Ui("Bar", R"({"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pos": [0, 90], "size": [300, 30]})",
                    R"({"type": "UiImage", "sprite": "shape:rounded_rect", "color": "#33CC55", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.6})");
    ui += ", " + Ui("Timer", R"({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [250, 420], "size": [90, 90]})",
                    R"({"type": "UiImage", "sprite": "shape:circle", "color": "#FF5555", "imageType": "Filled", "fillAmount": 0.7})");
    ui += ", " + Ui("Arabic", R"({"anchorMin": [0, 0], "anchorMax": [1, 0], "pos": [0, 180], "size": [-40, 60]})",
                    R"({"type": "UiText", "text": "المستوى الثاني عشر", "fontSize": 40, "alignment": "MiddleCenter", "color": "#FFFFFF"})");
    children += ", {\"name\": \"Canvas\", \"rect\": {}, \"components\": [{\"type\": \"Canvas\"}], \"children\": [" + ui + "]}";
    return "{\"objects\": [{\"name\": \"Level\", \"children\": [" + children + "]}]}\n";
}

struct TempFolder {
    std::string path;
    ~TempFolder() {
        // The error_code overload reports a failed removal through ec instead of throwing; an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Writes the prefab on the first call and returns the same folder afterwards. The static
// TempFolder removes the folder at normal program exit, so the path stays usable for every Stage.
// The process id in the name keeps two benchmark runs at the same time out of each other's files.
const std::string& AssetsDir() {
    static TempFolder dir{[] {
        fs::path root = fs::temp_directory_path() / (std::string("rb_render_bench_") + std::to_string(::getpid()));
        fs::create_directories(root / "levels");
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before any caller can learn the path and read the file.
        std::ofstream(root / "levels" / "visible.json") << PrefabJson();
        return root.string();
    }()};
    return dir.path;
}

// Counts the object itself plus all its descendants by recursion, so a leaf gives 1. Build uses it
// to prove that the whole prefab arrived.
size_t CountTree(const rb::GameObject& o) {
    size_t n = 1;
    for (const rb::GameObject* c : o.Children()) n += CountTree(*c);
    return n;
}

// Holds what one benchmark needs, set up by Build before use. The renderer is constructed over
// *backend, so it is declared after it and is destroyed first.
struct Stage {
    rb::World world;
    std::unique_ptr<rb::RenderBackend> backend = rb::CreateHeadlessBackend(720, 1280);
    std::unique_ptr<rb::Renderer> renderer;
    rb::SceneCache cache{AssetsDir(), Registry()};
    rb::GameObject* level = nullptr;

    // Returns false when the backend is missing or the prefab does not load whole; the benchmarks
    // then skip with an error instead of timing a smaller scene.
    bool Build() {
        if (!backend) return false;
        renderer = std::make_unique<rb::Renderer>(*backend);
        world.AddSystem(renderer.get());
        rb::GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<rb::Camera>();
        level = rb::Prefabs::Instantiate(cache, "levels/visible.json", world);
        // The expected count is 1 root + 1 background + 25 pieces + 3 (line, sparks, label) + 1
        // canvas + 9 canvas children = 40. Adding an object to PrefabJson means changing this
        // number too.
        if (!level || CountTree(*level) != 40) return false;
        for (int i = 0; i < 3; ++i) world.Step(1.0 / 60.0);  // textures made, starts run
        return true;
    }
};

void BM_RenderFrame40(benchmark::State& state) {
    Stage stage;
    if (!stage.Build()) {
        state.SkipWithError("the 40-object prefab does not load");
        return;
    }
    // Only Render is timed here. The world is not stepped between frames, so updates stay out of
    // the figure, unlike in BM_VisiblePrefabFrame.
    for (auto _ : state) stage.renderer->Render(stage.world);
    state.counters["drawn"] = double(stage.renderer->LastFrame().worldDrawn + stage.renderer->LastFrame().uiDrawn);
    state.counters["target"] = 4;  // ms
}
BENCHMARK(BM_RenderFrame40)->Unit(benchmark::kMillisecond);

void BM_VisiblePrefabFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.Build()) {
        state.SkipWithError("the 40-object prefab does not load");
        return;
    }
    for (auto _ : state) stage.world.Step(1.0 / 60.0);
    state.counters["target"] = 5;  // ms
}
BENCHMARK(BM_VisiblePrefabFrame)->Unit(benchmark::kMillisecond);

// The benchmark argument selects the riddle: 0 is the English one and 1 the Arabic one, which is
// written right to left. Each is timed on its own, and an Arg beyond 1 would read past the array.
void BM_TextMadeAnew(benchmark::State& state) {
    rb::Fonts fonts;
    rb::TextStyle style;
    style.pixelSize = 44;
    style.wrapWidth = 620;
    style.horizontal = 1;
    const char* riddles[] = {
        "What has keys but can't open locks? 🎹 Tap the right one!",
        "ما الشيء الذي له أسنان ولا يعض؟ 🦷 انقر على الإجابة الصحيحة",
    };
    const char* riddle = riddles[state.range(0)];
    fonts.RenderText(riddle, style);  // the faces opened, as in a running game
    for (auto _ : state) benchmark::DoNotOptimize(fonts.RenderText(riddle, style));
    state.counters["target"] = 2;  // ms
}
BENCHMARK(BM_TextMadeAnew)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
