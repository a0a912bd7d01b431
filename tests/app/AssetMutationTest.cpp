// Damaged asset files, made on purpose: a fixed seed makes a few hundred
// mutants of the shipped scenes, prefabs, build list and translation tables
// (truncation, flipped bytes, wrong types, huge numbers, deep nesting, long
// names, missing references). Each is checked as --check-assets checks it and
// loaded headless; every one must give a clean error or a clean load, never a
// crash or a hang (the suite runs under the sanitizers).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DemoRegistry.h"
#include "app/GameRegistry.h"
#include "navigation/LinkSettings.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/motion/MotionRegistration.h"
#include "platform/motion/Tween.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/run/AssetCheck.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/World.h"
#include "platform/services/Localization.h"
#include "platform/ui/UiRegistration.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

const fs::path kAssets = fs::path(RB_SOURCE_DIR) / "assets";

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A mutated copy of the assets: links to every shipped file but one.
class MutantFolder {
public:
    explicit MutantFolder(const fs::path& root) : root_(root) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
            const fs::path relative = fs::relative(entry.path(), kAssets);
            if (entry.is_directory()) fs::create_directories(root_ / relative);
            else fs::create_symlink(entry.path(), root_ / relative);
        }
    }
    ~MutantFolder() { fs::remove_all(root_); }
    void Replace(const std::string& file, const std::string& bytes) {
        Restore();
        fs::remove(root_ / file);
        std::ofstream(root_ / file, std::ios::binary) << bytes;
        replaced_ = file;
    }
    void Restore() {
        if (replaced_.empty()) return;
        fs::remove(root_ / replaced_);
        fs::create_symlink(kAssets / replaced_, root_ / replaced_);
        replaced_.clear();
    }
    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
    std::string replaced_;
};

// Every node of a document, as JSON pointers.
void Pointers(const json& node, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (node.is_object())
        for (auto it = node.begin(); it != node.end(); ++it) Pointers(it.value(), at / it.key(), out);
    else if (node.is_array())
        for (size_t i = 0; i < node.size(); ++i) Pointers(node[i], at / i, out);
}

struct Mutant {
    std::string kind;
    std::string bytes;
};

// One mutant of `text` (a JSON file) of the given kind.
Mutant Mutate(const std::string& text, int kind, std::mt19937& rng) {
    auto pick = [&rng](size_t n) { return n == 0 ? 0 : size_t(rng() % n); };
    if (kind == 0) return {"truncated", text.substr(0, pick(text.size()))};
    if (kind == 1) {
        std::string bytes = text;
        for (int i = 0; i < 4 && !bytes.empty(); ++i) bytes[pick(bytes.size())] ^= char(1 << (rng() % 8));
        return {"flipped bytes", bytes};
    }
    json doc = json::parse(text, nullptr, true, true);
    std::vector<json::json_pointer> nodes;
    Pointers(doc, json::json_pointer(), nodes);
    const json::json_pointer at = nodes[1 + pick(nodes.size() - 1)];
    json& node = doc[at];
    std::string raw;  // text spliced in where the library cannot write it
    switch (kind) {
    case 2: node = node.is_string() ? json(42) : json("forty-two"); break;
    case 3: {
        static const char* const numbers[] = {"1e400", "-1e400", "1e300", "-3.5e38", "1e39", "9223372036854775808",
                                              "-2147483649", "0.0000000001e-320"};
        raw = numbers[pick(8)];
        node = "@@RAW@@";
        break;
    }
    case 4: raw = std::string(100, '[') + "1" + std::string(100, ']'), node = "@@RAW@@"; break;
    case 5: node = std::string(200000, 'W'); break;
    case 6: node = "@Nowhere/" + std::string(3, 'x') + "/Missing"; break;
    default: node = nullptr; break;
    }
    std::string bytes = doc.dump(1);
    if (!raw.empty()) bytes.replace(bytes.find("\"@@RAW@@\""), 9, raw);
    static const char* const names[] = {"", "", "wrong type", "huge number", "deep nesting", "long name",
                                        "missing reference", "null"};
    return {names[kind], bytes};
}

// All the components a shipped file may name.
const rb::ComponentRegistry& Registry() {
    static rb::ComponentRegistry* registry = [] {
        auto* r = new rb::ComponentRegistry();
        rb::RegisterRenderComponents(*r);
        rb::RegisterMotionComponents(*r);
        rb::RegisterAudioComponents(*r);
        rb::RegisterPhysicsComponents(*r);
        rb::RegisterUiComponents(*r);
        RegisterDemoComponents(*r);
        RegisterGameComponents(*r);
        return r;
    }();
    return *registry;
}

// Loads one mutant as the game would meet it. Returns the error ("" for a
// clean load); a compiled scene or prefab is also instantiated and played
// for two frames.
std::string Load(const std::string& file, const std::string& bytes, rb::SceneCache& cache, const fs::path& scratch) {
    std::string error;
    if (file == rb::BuildList::kFile) {
        rb::BuildList::Parse(bytes, &error);
        return error;
    }
    if (file == "config/links.json") {
        LinkSettings::Parse(bytes, &error);
        return error;
    }
    if (file.rfind("i18n/", 0) == 0) {
        fs::remove_all(scratch);
        fs::create_directories((scratch / file).parent_path());
        std::ofstream(scratch / file, std::ios::binary) << bytes;
        rb::Localization::Load(scratch.string());
        // A refused table is logged and its language left out: that is its clean error.
        const std::string problem = rb::Localization::Problems().empty() ? "" : rb::Localization::Problems().front();
        rb::Localization::Unload();
        return problem;
    }
    auto scene = cache.CompileText(file, bytes, &error);
    if (!scene) return error;
    // A world as the engine makes one: scenes that tween on start (the showcase) need the service.
    rb::World world;
    rb::Tweens tweens;
    world.AddSystem(&tweens);
    scene->Instantiate(world);
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    return "";
}

TEST(AssetMutationTest, EveryMutantGivesACleanErrorOrACleanLoad) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = fs::relative(entry.path(), kAssets).generic_string();
        // Every language's tables have one shape: English, Arabic (right to
        // left) and Japanese (three-byte characters) stand for all of them.
        if (file.rfind("i18n/", 0) == 0 && file.find("English") == std::string::npos &&
            file.find("Arabic") == std::string::npos && file.find("Japanese") == std::string::npos)
            continue;
        files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 10u);

    const fs::path scratch = fs::temp_directory_path() / ("rb-mutants-" + std::to_string(::getpid()));
    rb::SceneCache cache(kAssets.string(), Registry());
    std::mt19937 rng(20261224);
    const int perFile = std::max(4, 400 / int(files.size()));
    int mutants = 0, refused = 0;
    std::vector<std::pair<std::string, Mutant>> kept;  // a few, for the whole-folder check below
    for (const std::string& file : files) {
        const std::string text = ReadAll(kAssets / file);
        for (int i = 0; i < perFile; ++i) {
            const Mutant mutant = Mutate(text, int(rng() % 8), rng);
            SCOPED_TRACE(file + ", " + mutant.kind + " #" + std::to_string(i));
            ++mutants;
            const std::string error = Load(file, mutant.bytes, cache, scratch);
            if (!error.empty()) {
                ++refused;
                EXPECT_EQ(error.front(), '[') << "an error names its file: " << error;
                EXPECT_LT(error.size(), 4000u) << "an error is one line, not an echo of the file";
            }
            if (mutants % 40 == 0) kept.emplace_back(file, mutant);
        }
    }
    EXPECT_GE(mutants, 300);
    EXPECT_GT(refused, mutants / 3) << "most mutants should be refused";

    // The same mutants as --check-assets meets them: a folder of the shipped
    // files with one of them replaced.
    MutantFolder folder(scratch / "assets");
    for (const auto& [file, mutant] : kept) {
        SCOPED_TRACE(file + ", " + mutant.kind);
        folder.Replace(file, mutant.bytes);
        const std::string error = rb::CheckAssets(folder.Root().string(), Registry());
        if (!error.empty()) {
            EXPECT_EQ(error.front(), '[') << error;
        }
    }
    folder.Restore();
    fs::remove_all(scratch);
}

// Every visible text is a translation key, in both builds: a text with words
// and no key, or a key English lacks, fails and names the object.
TEST(AssetMutation, VisibleTextsWithoutAKeyFailTheCheck) {
    struct Case {
        const char* file;
        const char* key;        // the LocalizedText taken away (or renamed)
        const char* renamed;    // null: removed
        const char* expected;   // part of the error
    };
    auto mutate = [](const Case& c) {
        std::string text = ReadAll(kAssets / c.file);
        const std::string entry = "{\"type\": \"LocalizedText\", \"key\": \"" + std::string(c.key) + "\"}";
        const size_t at = text.find(entry);
        if (at == std::string::npos) return std::string();
        if (c.renamed) {
            text.replace(at, entry.size(), "{\"type\": \"LocalizedText\", \"key\": \"" + std::string(c.renamed) + "\"}");
        } else {
            const size_t comma = text.rfind(',', at);
            text.erase(comma, at + entry.size() - comma);
        }
        return text;
    };
    const std::vector<std::string> english = rb::Localization::KeysIn(kAssets.string(), "English");
    rb::SceneCache cache(kAssets.string(), Registry());
    for (const char* file : {"scenes/Gameplay.json", "scenes/SplashMenu.json", "scenes/MainMenu.json",
                             "prefabs/Settings.json", "levels/level21.json", "demo/Demo.json"}) {
        std::string error;
        auto scene = cache.Get(file, &error);
        ASSERT_TRUE(scene) << error;
        EXPECT_EQ(rb::CheckVisibleTexts(*scene, english), "") << file;
    }
    const Case cases[] = {
        // the default build's level-complete card
        {"scenes/Gameplay.json", "card.retry", nullptr,
         "[scenes/Gameplay.json] /Canvas/LevelComplete/Card/RetryButton/Label: the text \"Retry\" is shown as "
         "written in every language"},
        // the splash menu and a level prefab
        {"scenes/SplashMenu.json", "splash.exit", nullptr, "[scenes/SplashMenu.json] /Canvas/MainMenu/ExitButton/Label"},
        {"levels/level21.json", "level21.win", nullptr, "RunawayWin/Label: the text \"WIN\""},
        // a key that no English table has
        {"scenes/Gameplay.json", "card.home", "card.homme", "the key \"card.homme\" is in no English table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        const std::string text = mutate(c);
        ASSERT_FALSE(text.empty());
        std::string error;
        auto scene = cache.CompileText(c.file, text, &error);
        ASSERT_TRUE(scene) << error;
        error = rb::CheckVisibleTexts(*scene, english);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }

    // The whole check, as --check-assets runs it: the stages build's screens
    // (made from the stage template for every level) are checked too.
    const fs::path scratch = fs::temp_directory_path() / ("rb-texts-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "assets");
    fs::copy(kAssets, scratch / "assets", fs::copy_options::recursive);
    const Case stage{"scenes/Stage.json", "stage.ready", nullptr, "/Canvas/StartScreen/Card/Title: the text \"Ready?\""};
    std::ofstream(scratch / "assets" / stage.file, std::ios::binary | std::ios::trunc) << mutate(stage);
    const std::string error = rb::CheckAssets((scratch / "assets").string(), Registry());
    EXPECT_NE(error.find(stage.expected), std::string::npos) << error;
    EXPECT_EQ(error.front(), '[') << error;
    fs::remove_all(scratch);
}

} // namespace
