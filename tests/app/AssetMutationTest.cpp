// Damaged asset files, made on purpose: a fixed seed makes a few hundred
// mutants of every kind of file the game reads — scenes, level prefabs,
// prefabs, build lists, the stage template, the link settings, translation
// tables — (truncation, flipped bytes, wrong types, huge numbers, deep
// nesting, long names, missing references, a key given twice). Each is read
// as the game reads that kind, and checked as --check-assets checks it; every
// one must give a clean error or a clean load, never a crash or a hang (the
// suite runs under the sanitizers), and a key given twice is always refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DemoRegistry.h"
#include "app/GameRegistry.h"
#include "core/LinkSettings.h"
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
    case 8: {
        // A key of some object given a second time, with another value.
        std::vector<json::json_pointer> objects;
        for (const auto& p : nodes)
            if (doc[p].is_object() && !doc[p].empty()) objects.push_back(p);
        if (objects.empty()) return {"duplicate key", ""};
        json& object = doc[objects[pick(objects.size())]];
        const std::string key = object.begin().key();
        object["@@DUP@@"] = nullptr;
        std::string bytes = doc.dump(1);
        bytes.replace(bytes.find("\"@@DUP@@\": null"), 15, json(key).dump() + ": 0");
        return {"duplicate key", bytes};
    }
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

// What kind of file the game reads it as.
std::string KindOf(const std::string& file) {
    if (file.rfind("scenes/build", 0) == 0) return "build list";
    if (file == "scenes/Stage.json") return "stage template";
    if (file == LinkSettings::kFile) return "link settings";
    if (file.rfind("i18n/", 0) == 0) return "translation table";
    if (file.rfind("levels/", 0) == 0) return "level prefab";
    if (file.rfind("prefabs/", 0) == 0) return "prefab";
    return "scene";
}

// The words of the first scene the stages build makes from the template.
const rb::SceneVars& StageWords() {
    static const rb::SceneVars words = [] {
        auto list = rb::BuildList::Load(kAssets.string(), nullptr, "stages");
        for (const rb::SceneEntry& entry : list ? list->Scenes() : std::vector<rb::SceneEntry>())
            if (!entry.vars.empty()) return entry.vars;
        return rb::SceneVars();
    }();
    return words;
}

void Play(const rb::SceneTemplate& scene) {
    rb::World world;
    rb::Tweens tweens;  // a stage scene starts its screens' tweens at once
    world.AddSystem(&tweens);
    scene.Instantiate(world);
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    world.RemoveSystem(&tweens);
}

// Loads one mutant as the game would meet it. Returns the error ("" for a
// clean load); a compiled scene or prefab is also instantiated and played
// for two frames.
std::string Load(const std::string& file, const std::string& bytes, rb::SceneCache& cache, const fs::path& scratch,
                 MutantFolder& folder) {
    std::string error;
    const std::string kind = KindOf(file);
    if (kind == "build list") {
        // Its template entries read their source scene from the assets.
        rb::BuildList::Parse(bytes, &error, kAssets.string(), file);
        return error;
    }
    if (kind == "link settings") {
        LinkSettings::Parse(bytes, &error);
        return error;
    }
    if (kind == "translation table") {
        fs::remove_all(scratch);
        fs::create_directories((scratch / file).parent_path());
        std::ofstream(scratch / file, std::ios::binary) << bytes;
        rb::Localization::Load(scratch.string());
        // A refused table is logged and its language left out: that is its clean error.
        const std::vector<std::string> problems = rb::Localization::Problems();
        rb::Localization::Unload();
        return problems.empty() ? "" : problems.front();
    }
    if (kind == "stage template") {
        // As the stages build makes a level's scene from it: its words filled in.
        folder.Replace(file, bytes);
        rb::SceneCache stages(folder.Root().string(), Registry());
        auto scene = stages.Get(file, StageWords(), &error);
        folder.Restore();
        if (!scene) return error;
        Play(*scene);
        return "";
    }
    auto scene = cache.CompileText(file, bytes, &error);
    if (!scene) return error;
    Play(*scene);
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
    MutantFolder folder(scratch / "assets");
    rb::SceneCache cache(kAssets.string(), Registry());
    std::mt19937 rng(20261224);
    const int perFile = std::max(5, 450 / int(files.size()));
    int mutants = 0, refused = 0;
    std::map<std::string, std::pair<int, int>> byKind;  // kind of file: mutants, refused
    std::vector<std::pair<std::string, Mutant>> kept;  // a few, for the whole-folder check below
    for (const std::string& file : files) {
        const std::string text = ReadAll(kAssets / file);
        for (int i = 0; i < perFile; ++i) {
            // Every file gets a key twice at least once; the rest at random.
            const Mutant mutant = Mutate(text, i == 0 ? 8 : int(rng() % 9), rng);
            if (mutant.bytes.empty() && mutant.kind == "duplicate key") continue;  // no object to give one
            SCOPED_TRACE(file + ", " + mutant.kind + " #" + std::to_string(i));
            ++mutants;
            ++byKind[KindOf(file)].first;
            const std::string error = Load(file, mutant.bytes, cache, scratch / "i18n-scratch", folder);
            if (!error.empty()) {
                ++refused;
                ++byKind[KindOf(file)].second;
                EXPECT_EQ(error.front(), '[') << "an error names its file: " << error;
                EXPECT_LT(error.size(), 4000u) << "an error is one line, not an echo of the file";
            }
            if (mutant.kind == "duplicate key")
                EXPECT_NE(error.find("duplicate key"), std::string::npos) << "a key given twice is refused: " << error;
            if (mutants % 40 == 0 || (i == 0 && mutants % 37 == 0)) kept.emplace_back(file, mutant);
        }
    }
    EXPECT_GE(mutants, 300);
    EXPECT_GT(refused, mutants / 3) << "most mutants should be refused";
    for (const char* kind : {"scene", "level prefab", "prefab", "build list", "stage template", "link settings",
                             "translation table"}) {
        EXPECT_GE(byKind[kind].first, 4) << "mutants of every kind of file: " << kind;
        EXPECT_GE(byKind[kind].second, 1) << kind;
    }

    // The same mutants as --check-assets meets them: a folder of the shipped
    // files with one of them replaced. A key given twice is refused there too.
    for (const auto& [file, mutant] : kept) {
        SCOPED_TRACE(file + ", " + mutant.kind);
        folder.Replace(file, mutant.bytes);
        const std::string error = rb::CheckAssets(folder.Root().string(), Registry());
        if (!error.empty()) {
            EXPECT_EQ(error.front(), '[') << error;
        }
        if (mutant.kind == "duplicate key")
            EXPECT_NE(error.find("duplicate key"), std::string::npos) << error;
    }
    folder.Restore();
    fs::remove_all(scratch);
}

// --check-assets reads the game's own settings as the menus will, and the
// stages build's list as the build expands it: what would crash or hang the
// game, or be read wrong, is refused by file and place.
TEST(AssetMutationTest, TheCheckerRefusesWhatTheGameWouldMeetAtStart) {
    const fs::path scratch = fs::temp_directory_path() / ("rb-check-" + std::to_string(::getpid()));
    MutantFolder folder(scratch / "assets");
    json gameplay = json::parse(ReadAll(kAssets / "scenes/Gameplay.json"), nullptr, true, true);
    size_t levels = 0;
    for (size_t i = 0; i < gameplay["objects"].size(); ++i)
        if (gameplay["objects"][i].value("name", "") == "Levels") levels = i;
    gameplay["objects"][levels]["children"][3]["name"] = 4;
    struct Case {
        std::string file, bytes, message;
    } const cases[] = {
        {"config/links.json", R"({"web": "https://a.b/"})", "[config/links.json] /web: unknown setting"},
        {"config/links.json", std::string(100000, '[') + std::string(100000, ']'),
         "[config/links.json] not valid JSON: at /0/0/0/"},
        {"scenes/Gameplay.json", gameplay.dump(1),
         "[scenes/build-stages.json] /scenes/1/each: scenes/Gameplay.json /objects/" + std::to_string(levels) +
             "/children/3/name: expected the name as a string, got 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.Replace(c.file, c.bytes);
        const std::string error = rb::CheckAssets(folder.Root().string(), Registry());
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
    }
    folder.Restore();
    // A FIFO where the settings should be: refused at once, never waited on.
    fs::remove(folder.Root() / "config/links.json");
    ASSERT_EQ(mkfifo((folder.Root() / "config/links.json").c_str(), 0600), 0);
    EXPECT_EQ(rb::CheckAssets(folder.Root().string(), Registry()), "[config/links.json] a FIFO, not a file");
    std::string error;
    EXPECT_FALSE(LinkSettings::Load(folder.Root().string(), &error));
    EXPECT_EQ(error, "[config/links.json] a FIFO, not a file");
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
