/*
 * Answers questions about the machine (network, language, memory, window, safe area) and carries
 * out requests such as vibrating, opening a link or quitting. Everything lives in one state object
 * behind one mutex that is not recursive, so hooks, launchers and system queries run after the
 * lock is released. An override, when set, wins over the system's answer. A link passes the
 * refusal check first, then market links are turned into store pages, and only then is it recorded
 * in headless mode or handed to a launcher.
 */
#include "platform/services/Device.h"

#include "platform/scene/Log.h"
#include "posix/NetworkInterfaces.h"
#include "posix/ProcessSpawn.h"
#include "posix/SystemLocale.h"
#include "posix/SystemMemory.h"

#include <cstdlib>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace rb {
namespace {

constexpr size_t kMaxUrlLength = 2048;
constexpr std::string_view kStoreDetails = "https://play.google.com/store/apps/details?id=";

// All fields are guarded by the mutex. An empty optional means no override, so the getter falls
// back to the system or to the window size; an override of false or 0 still counts as set.
struct DeviceState {
    std::mutex mutex;
    std::optional<bool> network;
    std::optional<std::string> language;
    std::optional<int> memoryMb;
    std::function<void()> vibrationHook;
    int vibrations = 0;
    std::vector<std::string> openedUrls;
    Device::Launcher launcher;
    bool headless = false;
    bool keepAwake = false;
    std::function<void(bool)> keepAwakeHook;
    bool quit = false;
    int windowWidth = 0;
    int windowHeight = 0;
    std::optional<SafeAreaRect> safeArea;
    std::optional<SafeAreaInsets> insets;
};

// Never destroyed, so that threads still running at exit find it intact.
DeviceState& State() {
    static DeviceState* state = new DeviceState();
    return *state;
}

// Codes are lower case, since the lookup lowers the locale's code before comparing. Several codes
// may share a name, as "he" and "iw" do.
struct Language {
    std::string_view code;
    std::string_view name;
};

// ISO 639 codes (two letters, and the old or three-letter forms locales still use).
constexpr Language kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bn", "Bengali"},    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},
    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},   {"fo", "Faroese"},    {"fa", "Persian"},    {"fi", "Finnish"},
    {"fil", "Filipino"},  {"tl", "Filipino"},   {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},
    {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"},
    {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
    {"lt", "Lithuanian"}, {"ms", "Malay"},      {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sr", "Serbian"},    {"hr", "Croatian"},   {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"ur", "Urdu"},       {"vi", "Vietnamese"},
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Returns the lower-case literal rather than a piece of the link, so callers can compare it with
// == however the link was typed. Empty when no scheme matches.
std::string_view SchemeOf(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "market://"}) {
        if (StartsWithNoCase(url, scheme)) return scheme;
    }
    return {};
}

// The "id" parameter of a market link's query, if it names an app.
std::string MarketAppId(std::string_view url) {
    size_t query = url.find('?');
    if (query == std::string_view::npos) return {};
    std::string_view params = url.substr(query + 1);
    while (!params.empty()) {
        size_t end = params.find_first_of("&#");
        std::string_view param = params.substr(0, end);
        if (param.substr(0, 3) == "id=") {
            std::string_view id = param.substr(3);
            // The first "id=" decides: if its value is empty or has another character, the result
            // is empty even when a later one would fit. These characters need no escaping when the
            // id is appended to the store address.
            bool valid = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_';
            });
            return valid ? std::string(id) : std::string();
        }
        // A '#' starts the fragment, so parameters after it are not looked at.
        if (end == std::string_view::npos || params[end] == '#') break;
        params = params.substr(end + 1);
    }
    return {};
}

// Why a link is refused, or empty when it may be opened.
std::string_view RefusalReason(std::string_view url) {
    // A link of exactly 2048 bytes still passes; 2049 is refused before its characters are looked
    // at.
    if (url.size() > kMaxUrlLength) return "too long";
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast; with it, UTF-8 text gets past this test.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return "control character";
        switch (c) {
            case ' ': return "space";
            case '"': case '\'': case '`': return "quote";
            // '&' is among them, so a link that joins two query parameters is refused as well.
            case '$': case ';': case '|': case '&': case '<': case '>': case '\\':
                return "shell metacharacter";
            default: break;
        }
    }
    std::string_view scheme = SchemeOf(url);
    if (scheme.empty()) return "only http, https and market links are opened";
    if (url.size() == scheme.size()) return "nothing after the scheme";
    // DesktopUrl returns an empty string for such a link, so refusing it here means OpenUrl always
    // has a target to start.
    if (scheme == "market://" && MarketAppId(url).empty()) return "market link without an app id";
    return {};
}

// For the log: control bytes are shown escaped so a refused link cannot forge lines.
std::string Printable(std::string_view text) {
    std::string out;
    // The limit counts input bytes; the output can be longer, as a newline becomes the four
    // characters \x0A.
    for (char c : text.substr(0, 200)) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", unsigned(u));
            out += buf;
        } else {
            out += c;
        }
    }
    if (text.size() > 200) out += "...";
    return out;
}

bool ParseInt(std::string_view text, int& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Six digits at most keep the value at 999999 or below, so the sum cannot overflow an int.
    // Signs are refused too, so results are never negative, and `out` is written only on success.
    if (text.empty() || text.size() > 6) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

} // namespace

// ---------------------------------------------------------------- network

bool Device::IsNetworkReachable() {
    {
        // The lock covers only the override; the system is asked after it is released, so a slow
        // query does not hold up other threads.
        std::lock_guard lock(State().mutex);
        if (State().network) return *State().network;
    }
    return posix::HasActiveNetworkInterface();
}

void Device::SetNetworkOverride(std::optional<bool> reachable) {
    std::lock_guard lock(State().mutex);
    State().network = reachable;
}

// ---------------------------------------------------------------- language

std::string Device::DataDirectory() {
    // Stops at one character, so a lone "/" is not reduced to nothing.
    auto withoutTrailingSlash = [](std::string dir) {
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    };
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    // A relative XDG_DATA_HOME is ignored and HOME is tried; when neither is absolute the result
    // is empty, which Analytics::DefaultEventsFile passes on as no file.
    if (xdg && xdg[0] == '/') base = withoutTrailingSlash(xdg);
    else if (home && home[0] == '/') base = withoutTrailingSlash(home) + "/.local/share";
    else return {};
    return base + "/riddlebox";
}

std::string Device::SystemLanguage() {
    {
        std::lock_guard lock(State().mutex);
        if (State().language) return *State().language;
    }
    return LanguageNameFromLocale(posix::LocaleFromEnvironment());
}

void Device::SetLanguageOverride(std::optional<std::string> name) {
    std::lock_guard lock(State().mutex);
    State().language = std::move(name);
}

std::string Device::LanguageNameFromLocale(std::string_view locale) {
    // Keeps what stands before the territory, encoding or modifier: "pt_BR.UTF-8" gives "pt", so
    // Portuguese. "C" becomes "c", which is not in the table, so "Unknown".
    size_t end = locale.find_first_of("_-.@:");
    std::string code(locale.substr(0, end));
    for (char& c : code) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    for (const Language& language : kLanguages) {
        if (language.code == code) return std::string(language.name);
    }
    return "Unknown";
}

// ---------------------------------------------------------------- memory

int Device::SystemMemoryMb() {
    {
        std::lock_guard lock(State().mutex);
        if (State().memoryMb) return *State().memoryMb;
    }
    // Measured once, on the first call without an override, and kept for the life of the process;
    // setting and clearing an override does not measure again.
    static const int total = posix::TotalMemoryMb();
    return total;
}

void Device::SetMemoryOverrideMb(std::optional<int> megabytes) {
    std::lock_guard lock(State().mutex);
    State().memoryMb = megabytes;
}

// ---------------------------------------------------------------- vibration

void Device::Vibrate() {
    std::function<void()> hook;
    {
        std::lock_guard lock(State().mutex);
        ++State().vibrations;
        // Copied and called after unlocking, because a hook that calls back into Device would
        // otherwise lock the same mutex twice. The count rises with or without a hook.
        hook = State().vibrationHook;
    }
    if (hook) {
        hook();
    } else {
        Log::Debug("device", "vibrate");
    }
}

void Device::SetVibrationHook(std::function<void()> hook) {
    std::lock_guard lock(State().mutex);
    State().vibrationHook = std::move(hook);
}

int Device::VibrationCount() {
    std::lock_guard lock(State().mutex);
    return State().vibrations;
}

// ---------------------------------------------------------------- links

bool Device::IsUrlAllowed(std::string_view url) { return RefusalReason(url).empty(); }

// Links other than market ones come back unchanged; a market link without a usable app id gives an
// empty string.
std::string Device::DesktopUrl(std::string_view url) {
    if (!StartsWithNoCase(url, "market://")) return std::string(url);
    std::string id = MarketAppId(url);
    if (id.empty()) return {};
    return std::string(kStoreDetails) + id;
}

bool Device::OpenUrl(std::string_view url) {
    std::string_view reason = RefusalReason(url);
    if (!reason.empty()) {
        Log::Error("device", "[open-url] refused \"" + Printable(url) + "\": " + std::string(reason));
        return false;
    }
    std::string target = DesktopUrl(url);

    bool headless;
    Launcher launcher;
    {
        std::lock_guard lock(State().mutex);
        headless = State().headless;
        launcher = State().launcher;
        // Recorded under the same lock that read the flag, and as the caller gave it, not as the
        // store page it was turned into.
        if (headless) State().openedUrls.emplace_back(url);
    }
    if (headless) {
        Log::Debug("device", "[open-url] " + std::string(url));
        return true;
    }

    // The target is an argument of its own, not part of a command line put together as text.
    std::vector<std::string> argv{"xdg-open", target};
    Log::Debug("device", "[open-url] " + target);
    bool started;
    std::string error;
    if (launcher) {
        started = launcher(argv);
    } else {
        started = posix::SpawnDetached(argv, &error);
    }
    if (!started) {
        // Only SpawnDetached fills in `error`; when a launcher refuses, the message ends after the
        // target.
        Log::Error("device", "[open-url] could not start xdg-open for " + target + (error.empty() ? "" : ": " + error));
        return false;
    }
    std::lock_guard lock(State().mutex);
    // Outside headless mode a link is recorded only once its start succeeded, so OpenedUrls leaves
    // out failed ones.
    State().openedUrls.emplace_back(url);
    return true;
}

std::vector<std::string> Device::OpenedUrls() {
    std::lock_guard lock(State().mutex);
    return State().openedUrls;
}

void Device::SetLauncher(Launcher launcher) {
    std::lock_guard lock(State().mutex);
    State().launcher = std::move(launcher);
}

void Device::SetHeadless(bool headless) {
    std::lock_guard lock(State().mutex);
    State().headless = headless;
}

bool Device::Headless() {
    std::lock_guard lock(State().mutex);
    return State().headless;
}

// ---------------------------------------------------------------- screen

void Device::SetKeepScreenAwake(bool awake) {
    std::function<void(bool)> hook;
    {
        std::lock_guard lock(State().mutex);
        State().keepAwake = awake;
        // The hook is told on every call, even when the wish has not changed, and runs without the
        // lock.
        hook = State().keepAwakeHook;
    }
    Log::Debug("device", std::string("[screen] keep awake ") + (awake ? "on" : "off"));
    if (hook) hook(awake);
}

bool Device::KeepScreenAwake() {
    std::lock_guard lock(State().mutex);
    return State().keepAwake;
}

void Device::SetKeepScreenAwakeHook(std::function<void(bool)> hook) {
    bool awake;
    {
        std::lock_guard lock(State().mutex);
        // Copied rather than moved, because the parameter is called below. Passing null removes
        // the hook and calls nothing.
        State().keepAwakeHook = hook;
        awake = State().keepAwake;
    }
    if (hook) hook(awake);  // a late hook still gets the current wish
}

// ---------------------------------------------------------------- quitting

void Device::Quit() {
    std::lock_guard lock(State().mutex);
    // Repeated requests are logged once; the flag stays set until ClearQuitRequest or Reset.
    if (!State().quit) Log::Debug("device", "quit requested");
    State().quit = true;
}

bool Device::QuitRequested() {
    std::lock_guard lock(State().mutex);
    return State().quit;
}

void Device::ClearQuitRequest() {
    std::lock_guard lock(State().mutex);
    State().quit = false;
}

// ---------------------------------------------------------------- window and safe area

void Device::SetWindowSize(int width, int height) {
    std::lock_guard lock(State().mutex);
    // Negative sizes become 0, so the area SafeArea derives from the window never has a negative
    // size.
    State().windowWidth = std::max(0, width);
    State().windowHeight = std::max(0, height);
}

int Device::WindowWidth() {
    std::lock_guard lock(State().mutex);
    return State().windowWidth;
}

int Device::WindowHeight() {
    std::lock_guard lock(State().mutex);
    return State().windowHeight;
}

void Device::SetSafeArea(std::optional<SafeAreaRect> rect) {
    std::lock_guard lock(State().mutex);
    State().safeArea = rect;
}

void Device::SetSafeAreaInsets(std::optional<SafeAreaInsets> insets) {
    std::lock_guard lock(State().mutex);
    State().insets = insets;
}

SafeAreaRect Device::SafeArea() {
    std::lock_guard lock(State().mutex);
    // Fields are read directly, since WindowWidth() would lock the mutex already held here. An
    // explicit rectangle comes first, then insets, then the whole window.
    const DeviceState& s = State();
    if (s.safeArea) return *s.safeArea;
    SafeAreaRect whole{0, 0, s.windowWidth, s.windowHeight};
    if (!s.insets) return whole;
    const SafeAreaInsets& in = *s.insets;
    SafeAreaRect rect;
    rect.x = std::min(in.left, s.windowWidth);
    // y starts at the bottom inset, so it is measured upwards from the window's lower edge. For a
    // 1080x1920 window with top 100 and bottom 50, y is 50 and h is 1920 - 100 - 50 = 1770.
    rect.y = std::min(in.bottom, s.windowHeight);
    // Insets that overlap give an empty area instead of a negative one: width 100 with left 80 and
    // right 50 gives x 80 and w 0.
    rect.w = std::max(0, s.windowWidth - in.left - in.right);
    rect.h = std::max(0, s.windowHeight - in.top - in.bottom);
    return rect;
}

std::optional<SafeAreaInsets> Device::ParseSafeAreaInsets(std::string_view text) {
    int values[4];
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',');
        // The first three numbers must be followed by a comma and the fourth must not: "1,2,3"
        // fails at the third, "1,2,3,4,5" at the fourth. One bad number rejects the whole text.
        if ((i < 3) == (comma == std::string_view::npos)) return std::nullopt;
        if (!ParseInt(text.substr(0, comma), values[i])) return std::nullopt;
        text = i < 3 ? text.substr(comma + 1) : std::string_view();
    }
    return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

// ---------------------------------------------------------------- tests

void Device::Reset() {
    // Hooks are dropped without being called, even if the screen was being kept awake. The memory
    // size already measured in SystemMemoryMb is not part of this state and stays.
    std::lock_guard lock(State().mutex);
    DeviceState& s = State();
    s.network.reset();
    s.language.reset();
    s.memoryMb.reset();
    s.vibrationHook = nullptr;
    s.vibrations = 0;
    s.openedUrls.clear();
    s.launcher = nullptr;
    s.headless = false;
    s.keepAwake = false;
    s.keepAwakeHook = nullptr;
    s.quit = false;
    s.windowWidth = 0;
    s.windowHeight = 0;
    s.safeArea.reset();
    s.insets.reset();
}

} // namespace rb
