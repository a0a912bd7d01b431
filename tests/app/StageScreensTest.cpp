// Every screen of the stages build in every shipped language, on a phone and
// on a tall phone with a notch: the splash, the menu, its settings and exit
// popup, the level grid, the loading screen, a stage's start ("Ready?") card,
// the level with its top bar, the hint, the stage's settings, the quit card,
// the lose card and the win card. Each screen shows its language's own texts
// (not English ones), no text is larger than its rect (it would spill over its
// neighbours or off its card), and each is saved as a picture to look at:
// <temp>/riddlebox-stage-screens/<Language>-<size>-<NN>-<screen>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "core/RunState.h"
#include "platform/render/Canvas.h"
#include "platform/run/Engine.h"
#include "platform/scene/World.h"
#include "platform/services/Localization.h"

namespace {

const std::string kAssets = std::string(RB_SOURCE_DIR) + "/assets";

struct Screen {
    const char* name;
    const char* reach;  // the commands that open it (" | " between them)
    const char* path;   // a text it shows ...
    const char* key;    // ... and that text's key
    const char* leave;  // the commands that close it again, if any
};

const Screen kScreens[] = {
    {"splash", "load 0 | frames 2", "Canvas/Splash/Name", "brand.name", ""},
    {"menu", "wait 3.1", "Canvas/MainMenu/Tagline", "splash.tagline", ""},
    {"settings", "button SettingPopup.settingPanelOpen | button TranslationHandler.LangageSelectednot",
     "Canvas/Settings/Panel/Safe/Card/Title", "settings.title",
     "button TranslationHandler.LangageSelectednot | button SettingPopup.settingPanelClose"},
    {"exit", "key back | wait 0.5", "Canvas/ExitPopup/Card/Message", "exit.message",
     "tap @Canvas/ExitPopup/Card/NoButton | wait 0.5"},
    {"grid", "button AsyncOperationProgressExample.PlayFun | wait 2.2", "Canvas/LevelSelection/Card/Title",
     "levels.title", ""},
    {"loading", "button LevelButton.LoadLevel 1 | frames 2", "Canvas/Loading/Label", "loading.label", ""},
    {"ready", "wait 3.1 | expect-scene 1", "Canvas/StartScreen/Card/Message", "stage.waiting", ""},
    {"level", "button UIManager.ShowInGameScreen", "Canvas/InGame/Riddle", "level01.riddle", ""},
    {"hint", "button UIManager.ShowHintScreen", "Canvas/HintScreen/Card/Hint", "level01.hint",
     "tap @Canvas/HintScreen/Card/CloseButton"},
    {"stage-settings", "button SettingPopup.settingPanelOpen", "Canvas/Settings/Panel/Safe/Card/Title",
     "settings.title", "button SettingPopup.settingPanelClose"},
    {"quit", "key back | key back", "Canvas/QuitScreen/Card/Title", "stage.leave", ""},
    {"lose", "button UIManager.GiveUp | wait 1.2", "Canvas/LoseScreen/Card/Title", "stage.failed", ""},
    {"win", "button ButtonSoundsClick.Retry | wait 2.5 | solve | wait 3", "Canvas/WinScreen/Card/Done", "level01.done",
     ""},
};

struct Phone {
    const char* name;
    int width, height;
    rb::SafeAreaInsets safeArea;
};
const Phone kPhones[] = {{"phone", 720, 1280, {}}, {"notch", 720, 1560, {78, 39, 0, 0}}};

struct Case {
    std::string language;
    Phone phone;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.language << " on " << c.phone.name; }

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets + "/i18n"))
        if (entry.path().extension() == ".json")
            for (const Phone& phone : kPhones) out.push_back({entry.path().stem().string(), phone});
    std::sort(out.begin(), out.end(), [](const Case& a, const Case& b) {
        return a.language != b.language ? a.language < b.language : std::string(a.phone.name) < b.phone.name;
    });
    return out;
}

std::string Commands(std::string line) {
    for (size_t at = line.find(" | "); at != std::string::npos; at = line.find(" | ", at)) line.replace(at, 3, "\n");
    return line.empty() ? line : line + "\n";
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) out += ch == '"' ? std::string("\\\"") : std::string(1, ch);
    return out + "\"";
}

class StageScreens : public ::testing::TestWithParam<Case> {};

TEST_P(StageScreens, ShowTheirLanguageAndFitTheirRects) {
    const Case& c = GetParam();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "riddlebox-stage-screens";
    rb::Localization::Load(kAssets);
    std::string script = "set-pref-string localization_language " + c.language + "\n";
    int number = 0;
    for (const Screen& screen : kScreens) {
        const std::string text = rb::Localization::TextIn(c.language, screen.key);
        ASSERT_FALSE(text.empty()) << c.language << " has no " << screen.key;
        // A text that reads as in English is one the language's table left untranslated,
        // unless it is the game's name.
        if (c.language != "English" && std::string(screen.key).rfind("brand.", 0) != 0) {
            EXPECT_NE(text, rb::Localization::TextIn("English", screen.key)) << screen.key << " in " << c.language;
        }
        ++number;
        const std::string file = (dir / (c.language + "-" + c.phone.name + "-" + (number < 10 ? "0" : "") +
                                         std::to_string(number) + "-" + screen.name + ".png"))
                                     .string();
        script += Commands(screen.reach) + "expect-text @" + std::string(screen.path) + " " + Quoted(text) + "\n" +
                  "screenshot " + file + "\n" + Commands(screen.leave);
    }
    script += "expect-event LevelCompleted1\n";
    rb::Localization::Unload();

    const auto scriptFile = std::filesystem::temp_directory_path() /
                            ("riddlebox-stage-screens-" + c.language + "-" + c.phone.name + ".script");
    std::ofstream(scriptFile) << script;
    rb::EngineConfig config;
    config.headless = true;
    config.assetsDir = kAssets;
    config.scriptPath = scriptFile.string();
    config.network = false;
    config.build = "stages";
    config.verbose = true;  // the texts' debug lines
    config.width = c.phone.width;
    config.height = c.phone.height;
    if (c.phone.safeArea != rb::SafeAreaInsets{}) config.safeArea = c.phone.safeArea;
    std::ostringstream out;
    int code;
    RunState::Reset();
    {
        rb::Engine engine(config);
        engine.AddRegistration(RegisterGameComponents);
        engine.SetOutput(&out);
        code = engine.Run();
    }
    std::filesystem::remove(scriptFile);
    std::string failures, spills;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"type\":\"fail\"") != std::string::npos || line.find("\"ok\":false") != std::string::npos)
            failures += line + "\n";
        if (line.find("does not fit its rect") != std::string::npos) spills += line + "\n";
    }
    EXPECT_EQ(code, 0) << failures;
    EXPECT_TRUE(spills.empty()) << spills;
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageScreens, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& c) {
                             return c.param.language + "_" + c.param.phone.name;
                         });

// Every card of the stages build (the grid, the popups, the stage's start,
// hint, win, lose and quit cards, the settings) lies inside the screen,
// whatever the phone's shape: the canvas grows with the screen only as far as
// its width allows.
TEST(StageCards, StayInsideTheScreenOfEveryPhone) {
    const struct {
        const char* name;
        int width, height;
    } phones[] = {{"9:16", 720, 1280}, {"9:19.5", 720, 1560}, {"9:22.5", 720, 1800}, {"3:4", 960, 1280}};
    for (const auto& phone : phones) {
        rb::EngineConfig config;
        config.headless = true;
        config.assetsDir = kAssets;
        config.network = false;
        config.build = "stages";
        config.width = phone.width;
        config.height = phone.height;
        RunState::Reset();
        rb::Engine engine(config);
        engine.AddRegistration(RegisterGameComponents);
        ASSERT_TRUE(engine.Start());
        for (const char* scene : {"0", "1"}) {
            ASSERT_TRUE(engine.LoadScene(scene));
            engine.StepFrame();
            std::vector<rb::GameObject*> cards;
            std::vector<rb::GameObject*> todo(engine.GetWorld().Roots().begin(), engine.GetWorld().Roots().end());
            while (!todo.empty()) {
                rb::GameObject* o = todo.back();
                todo.pop_back();
                if (o->Name() == "Card" && o->Rect()) cards.push_back(o);
                for (rb::GameObject* child : o->Children()) todo.push_back(child);
            }
            EXPECT_GE(cards.size(), 2u) << "scene " << scene;
            for (rb::GameObject* card : cards) {
                // Its screen (and the screens above it) shown for one frame.
                std::vector<rb::GameObject*> hidden;
                for (rb::GameObject* o = card; o; o = o->Parent())
                    if (!o->ActiveSelf()) hidden.push_back(o);
                for (rb::GameObject* o : hidden) o->SetActive(true);
                engine.StepFrame();
                const rb::ScreenRect r = rb::Canvas::ScreenRectOf(*card);
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= float(phone.width) + 0.5f &&
                            r.y + r.h <= float(phone.height) + 0.5f)
                    << card->Path() << " on a " << phone.name << " phone, scene " << scene << ": " << r.x << "," << r.y
                    << " " << r.w << "x" << r.h;
                for (rb::GameObject* o : hidden) o->SetActive(false);
            }
        }
    }
}

} // namespace
