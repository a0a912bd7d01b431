#include "web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sys/stat.h>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/AdSdk.h"
#include "platform/audio/Audio.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/LaterFiles.h"
#include "platform/services/Localization.h"
#include "platform/render/Fonts.h"
#include "platform/run/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene/Log.h"
#include "platform/run/ScriptRunner.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace rb::web {
namespace {

bool FileThere(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Each face reads its whole file where that is there, else the copy of the
// player's script pack or the first download under /fonts/start/ (the Latin
// faces whole, the others cut to the menu's characters), else the first
// download's cut to the languages' own names under /fonts/names/: every cut
// keeps the whole face's glyph ids.
void UseFontsThere() {
    static std::array<std::array<std::string, 2>, kFontFaceCount> s_whole;
    static std::string s_wholeEmoji;
    if (s_wholeEmoji.empty()) {
        for (int f = 0; f < kFontFaceCount; ++f)
            for (int bold = 0; bold < 2; ++bold) s_whole[size_t(f)][size_t(bold)] = Fonts::FontFile(FontFace(f), bold);
        s_wholeEmoji = Fonts::EmojiFontFile();
    }
    auto there = [](const std::string& whole) {
        const std::string root = "/fonts/";
        if (FileThere(whole) || whole.compare(0, root.size(), root) != 0) return whole;
        for (const char* cut : {"start/", "names/"}) {
            const std::string path = root + cut + whole.substr(root.size());
            if (FileThere(path)) return path;
        }
        return whole;
    };
    for (int f = 0; f < kFontFaceCount; ++f)
        for (int bold = 0; bold < 2; ++bold) {
            const std::string path = there(s_whole[size_t(f)][size_t(bold)]);
            if (path != Fonts::FontFile(FontFace(f), bold)) Fonts::SetFontFile(FontFace(f), bold, path);
        }
    const std::string emoji = there(s_wholeEmoji);
    if (emoji != Fonts::EmojiFontFile()) Fonts::SetEmojiFontFile(emoji);
}

// Before the game starts, with a window or headless (a scenario-script page;
// the packed files are in place before the program's start): the page
// downloads the whole fonts after the menu shows (Module.rbLaterFiles); until
// then the faces read the first download's copies and a level waits.
const bool g_fontsChosen = [] {
    UseFontsThere();
    if (EM_ASM_INT({ return Module.rbLaterFiles ? 1 : 0; })) LaterFiles::Expect();
    return true;
}();

// The page reads the player's language before the program starts (to fetch
// that script's faces with the first download): it is kept in the page's
// local storage whenever it changes.
void RememberLanguage() {
    static uint64_t s_generation = 0;
    if (Localization::Generation() == s_generation) return;
    s_generation = Localization::Generation();
    const std::string& language = Localization::CurrentLanguage();
    if (language.empty()) return;
    EM_ASM(
        {
            try { localStorage.setItem('riddlebox.language', UTF8ToString($0)); } catch (e) {}
        },
        language.c_str());
}

std::function<bool()> g_frame;
// The start's stages still to run, and what makes the frame after them.
std::vector<Stage> g_stages;
size_t g_stage = 0;
std::function<std::function<bool()>()> g_makeFrame;

// JavaScript library functions are linked in only when compiled code refers to them; the call in
// RunFrames is that reference.
extern "C" void rb_web_keep_audio_helpers();  // library.js

void ConsoleLine(const std::string& line) {
    EM_ASM({ console.log(UTF8ToString($0)); }, line.c_str());
}

// Each frame's duration goes to Module.rbFrameTimes (the last 600, ms), the
// moment the first one was drawn to Module.rbFirstFrameAt (ms since navigation),
// the frames so far to Module.rbFrameCount.
void OneFrame() {
    if (g_stage < g_stages.size()) {
        Stage& stage = g_stages[g_stage];
        const double start = emscripten_get_now();
        const bool ok = stage.run();
        if (!ok || !stage.again || !stage.again()) ++g_stage;
        EM_ASM(
            {
                var name = UTF8ToString($0);
                if (performance.measure) performance.measure('riddlebox ' + name, { start: $1, end: $2 });
                if (Module.rbStage) Module.rbStage($3, $4);
            },
            stage.name, start, emscripten_get_now(), int(g_stage), int(g_stages.size()));
        if (!ok) {
            emscripten_cancel_main_loop();
            EM_ASM({ if (Module.rbFailed) Module.rbFailed(UTF8ToString($0)); }, stage.name);
            g_stages.clear();
            return;
        }
        if (g_stage == g_stages.size()) {
            g_stages.clear();
            g_frame = g_makeFrame();
            g_makeFrame = nullptr;
            EM_ASM({ if (Module.rbStarted) Module.rbStarted(); });
        }
        return;
    }
    if (!g_frame) return;
    const double start = emscripten_get_now();
    const bool more = g_frame();
    RememberLanguage();
    EM_ASM(
        {
            var t = Module.rbFrameTimes || (Module.rbFrameTimes = []);
            t.push($1 - $0);
            if (t.length > 600) t.shift();
            if (Module.rbFirstFrameAt === undefined) Module.rbFirstFrameAt = performance.now();
            Module.rbFrameCount = (Module.rbFrameCount || 0) + 1;
        },
        start, emscripten_get_now());
    if (!more) {
        emscripten_cancel_main_loop();
        g_frame = nullptr;
        EM_ASM({ if (Module.rbStopped) Module.rbStopped(); });
    }
}

// The page's safe-area insets (env(safe-area-inset-*), CSS pixels) as insets
// of the logical screen, which the renderer fits into the page, centred.
SafeAreaInsets PageSafeArea(glm::vec2 logical) {
    const double cssW = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double cssH = EM_ASM_DOUBLE({ return window.innerHeight; });
    // A page without a size gives no insets, which also keeps the scale below from being zero.
    if (!(cssW > 0) || !(cssH > 0)) return {};
    const double scale = std::min(cssW / logical.x, cssH / logical.y);  // CSS pixels per logical pixel
    const double barX = (cssW - logical.x * scale) / 2, barY = (cssH - logical.y * scale) / 2;
    // The part of an inset that a letter-box bar already covers is taken off. A 360x1000 page with
    // a 720x1800 screen has scale 0.5 and bars of 50 above and below: a 40 pixel inset becomes 0,
    // and 60 becomes 10 / 0.5 = 20.
    auto inset = [scale](int side, double bar) {
        const double css = EM_ASM_DOUBLE({ return Module.rbSafeInset ? Module.rbSafeInset($0) : 0; }, side);
        return int(std::lround(std::max(0.0, css - bar) / scale));
    };
    return {inset(0, barY), inset(1, barY), inset(2, barX), inset(3, barX)};
}

} // namespace

// A 390x844 page gives 720 * 844 / 390, rounded to 1558; a landscape 844x390 page gives 333,
// raised to 960. The negated tests send NaN to the 1280 fallback as well as zero.
int LogicalHeightFor(double cssWidth, double cssHeight) {
    if (!(cssWidth > 0) || !(cssHeight > 0)) return 1280;
    const double h = std::round(kLogicalWidth * cssHeight / cssWidth);
    return int(std::clamp(h, double(kMinLogicalHeight), double(kMaxLogicalHeight)));
}

// The sound opens on the first tap, click or key, just after its event (the
// page may start sound once the player has touched it; opened inside the
// event, a key's press was lost to the game), before the frame that hears of it.
void OpenSoundOnFirstTap() {
    rb::Audio::InitLater();
    EM_ASM({
        var kinds = 'pointerdown pointerup touchend mousedown keydown'.split(' ');
        var open = function() {
            kinds.forEach(function(kind) { window.removeEventListener(kind, open, true); });
            setTimeout(function() { Module._rb_web_open_sound(); }, 0);
        };
        kinds.forEach(function(kind) { window.addEventListener(kind, open, true); });
    });
}

void PreparePage(EngineConfig& config) {
    const double cssW = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double cssH = EM_ASM_DOUBLE({ return window.innerHeight; });
    config.width = kLogicalWidth;
    config.height = LogicalHeightFor(cssW, cssH);

    // The page's safe area, now and after every resize or turn of the phone.
    if (!config.safeArea) {
        // Insets already set in the configuration win, and then no resize callback is installed
        // either.
        const glm::vec2 logical{float(config.width), float(config.height)};
        SafeAreaInsets insets = PageSafeArea(logical);
        if (insets != SafeAreaInsets{}) config.safeArea = insets;
        // Static because the callback is a plain function pointer and cannot capture. It holds the
        // logical size chosen at start, which a later resize does not change.
        static glm::vec2 s_logical;
        s_logical = logical;
        emscripten_set_resize_callback(
            EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, [](int, const EmscriptenUiEvent*, void*) -> EM_BOOL {
                Device::SetSafeAreaInsets(PageSafeArea(s_logical));
                // False leaves the resize event unconsumed.
                return false;
            });
    }

    // Log lines reach the page's console at their level (errors as errors).
    Log::SetStderr(false);
    Log::AddSink([](LogLevel level, std::string_view module, std::string_view message) {
        // A string_view need not end in a null character, so the text is copied before its pointer
        // goes to JavaScript.
        const std::string line = std::string(module) + ": " + std::string(message);
        if (level == LogLevel::Error) EM_ASM({ console.error(UTF8ToString($0)); }, line.c_str());
        else ConsoleLine(line);
    });

    // Links open in a new tab (shell.html); the argument vector is {opener, address}.
    Device::SetLauncher([](const std::vector<std::string>& argv) {
        // Too short a vector is refused; otherwise the result is true without waiting to learn
        // whether a tab opened.
        if (argv.size() < 2) return false;
        EM_ASM({ Module.rbOpenLink(UTF8ToString($0)); }, argv.back().c_str());
        return true;
    });
    Analytics::AddListener([](std::string_view service, std::string_view event) {
        ConsoleLine(nlohmann::ordered_json{{"type", "event"}, {"service", service}, {"name", event},
                                           {"frame", Time::FrameCount()}}
                        .dump());
    });
    AdSdk::AddListener([](const std::string& line) { ConsoleLine(line); });
}

void RunFrames(std::vector<Stage> stages, std::function<std::function<bool()>()> makeFrame) {
    rb_web_keep_audio_helpers();
    g_stages = std::move(stages);
    g_stage = 0;
    g_makeFrame = std::move(makeFrame);
    if (g_stages.empty()) {
        g_frame = g_makeFrame();
        EM_ASM({ if (Module.rbStarted) Module.rbStarted(); });
    }
    emscripten_set_main_loop(OneFrame, 0, true);
}

} // namespace rb::web

extern "C" {

// The page hidden (0) or shown again (1): hidden, the game hears of a lost
// focus in one more frame, then the frames stop until the page shows again.
EMSCRIPTEN_KEEPALIVE void rb_web_visibility(int visible) {
    if (!rb::web::g_frame) return;
    if (!visible) {
        rb::Input::Feed(rb::InputEvent::Of(rb::InputEvent::Type::FocusLost));
        rb::web::OneFrame();
        if (rb::web::g_frame) emscripten_pause_main_loop();
    } else {
        rb::Input::Feed(rb::InputEvent::Of(rb::InputEvent::Type::FocusGained));
        emscripten_resume_main_loop();
    }
}

// The player's first tap or key: the sound device opens.
EMSCRIPTEN_KEEPALIVE void rb_web_open_sound() { rb::Audio::OpenDevice(); }

// 1 where a new build may take over: the build's first scene (the menu) is
// showing and no other scene is on its way.
EMSCRIPTEN_KEEPALIVE int rb_web_safe_point() {
    rb::World* world = rb::World::CurrentOrNull();
    return world && world->ActiveSceneIndex() == 0 && !world->HasPendingScene() ? 1 : 0;
}

// The files that come after the menu: how far they are (0 to 1), and their arrival.
EMSCRIPTEN_KEEPALIVE void rb_web_later_files(double fraction) { rb::LaterFiles::Report(float(fraction)); }
// A pack that came after the start (another script's faces): its faces are read from now on.
EMSCRIPTEN_KEEPALIVE void rb_web_pack_here() { rb::web::UseFontsThere(); }
EMSCRIPTEN_KEEPALIVE void rb_web_later_files_here() {
    rb::web::UseFontsThere();
    rb::LaterFiles::Arrived();
}

// Feeds both halves of the press together, so the key is not left held down.
EMSCRIPTEN_KEEPALIVE void rb_web_back() {
    rb::Input::Feed(rb::InputEvent::KeyEvent(rb::InputEvent::Type::KeyDown, rb::Key::Escape));
    rb::Input::Feed(rb::InputEvent::KeyEvent(rb::InputEvent::Type::KeyUp, rb::Key::Escape));
}

// Browsers report +y up for an upright phone at rest, in m/s^2; the engine
// reads g with -y down, as from the SDL accelerometer.
EMSCRIPTEN_KEEPALIVE void rb_web_motion(double x, double y, double z) {
    rb::InputEvent event = rb::InputEvent::Of(rb::InputEvent::Type::Acceleration);
    constexpr double kGravity = 9.80665;
    // Dividing converts to g and the minus flips the axes: an upright phone reporting y = 9.80665
    // becomes y = -1.
    event.acceleration = -glm::vec3(float(x / kGravity), float(y / kGravity), float(z / kGravity));
    rb::Input::Feed(event);
}

EMSCRIPTEN_KEEPALIVE const char* rb_web_locate(const char* path) {
    static std::string answer;
    // Cleared first so that each early return gives "" and not the previous answer.
    answer.clear();
    rb::World* world = rb::World::CurrentOrNull();
    std::string_view wanted = path ? path : "";
    // The '@' of script paths is optional here.
    if (!wanted.empty() && wanted.front() == '@') wanted.remove_prefix(1);
    rb::GameObject* object = world ? world->FindByPath(wanted) : nullptr;
    if (!object) return answer.c_str();
    std::optional<glm::vec2> point = rb::ScriptRunner::ScreenPointOf(*object);
    if (!point) return answer.c_str();
    const glm::vec2 size = rb::Input::ScreenSize();
    answer = std::to_string(point->x) + "," + std::to_string(point->y) + "," + std::to_string(size.x) + "," +
             std::to_string(size.y);
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rb_web_input() {
    static std::string answer;
    nlohmann::json touches = nlohmann::json::array();
    for (const rb::Touch& t : rb::Input::Touches())
        touches.push_back({{"id", t.fingerId}, {"x", t.position.x}, {"y", t.position.y}, {"phase", int(t.phase)}});
    const glm::vec3 a = rb::Input::Acceleration();
    answer = nlohmann::json{{"touches", touches}, {"acceleration", {a.x, a.y, a.z}}}.dump();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rb_web_state() {
    static std::string answer;
    rb::Engine* engine = rb::Engine::Current();
    // Needs both an engine and a world, since State reads the world; otherwise the answer is
    // empty.
    answer = engine && rb::World::CurrentOrNull() ? rb::ScriptRunner::State(*engine).dump() : std::string();
    return answer.c_str();
}

} // extern "C"
