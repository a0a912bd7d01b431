#pragma once
// What the game asks of the device it runs on: network, language, memory,
// vibration, links, screen, quitting and the safe area. Process-wide, safe to
// call from any thread. Each reading has an override so that tests, scripts
// and the command line can fix it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// A rectangle in window pixels, origin at the bottom-left corner (y grows
// upwards, as the UI anchors do).
struct SafeAreaRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const SafeAreaRect&) const = default;
};

// Distances from the window's edges, in pixels, that the safe area keeps clear.
struct SafeAreaInsets {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class Device {
public:
    // --- network: some non-loopback interface is up and has a routable address.
    static bool IsNetworkReachable();
    static void SetNetworkOverride(std::optional<bool> reachable);

    // --- where the game keeps its files: $XDG_DATA_HOME/riddlebox, else
    // ~/.local/share/riddlebox (an unset, empty or relative XDG_DATA_HOME is
    // ignored, as the XDG rules say). "" when neither names an absolute
    // folder: the game's files then go nowhere, rather than into whatever
    // folder the game was started from.
    static std::string DataDirectory();

    // --- system language as an English name ("Arabic", "English"; "Unknown").
    static std::string SystemLanguage();
    static void SetLanguageOverride(std::optional<std::string> name);
    // "ar_EG.UTF-8" -> "Arabic", "en" -> "English", "C" or unknown -> "Unknown".
    static std::string LanguageNameFromLocale(std::string_view locale);

    // --- physical memory in megabytes.
    static int SystemMemoryMb();
    static void SetMemoryOverrideMb(std::optional<int> megabytes);

    // --- vibration: the hook (installed by the window layer) or a log line.
    static void Vibrate();
    static void SetVibrationHook(std::function<void()> hook);
    static int VibrationCount();

    // --- links. Only http://, https:// and market:// (with an app id) links
    // free of spaces, quotes, control characters and shell metacharacters are
    // opened; anything else is refused with a log line. The opener gets a fixed
    // argument vector, never a shell. Headless runs only log and record the link.
    static bool OpenUrl(std::string_view url);
    static bool IsUrlAllowed(std::string_view url);
    // The address handed to the desktop's opener (market links become the
    // store's web page); empty for a market link without an app id.
    static std::string DesktopUrl(std::string_view url);
    static std::vector<std::string> OpenedUrls();
    // Replaces the real launcher (xdg-open with a fixed argument vector).
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetLauncher(Launcher launcher);
    static void SetHeadless(bool headless);
    static bool Headless();

    // --- screen.
    static void SetKeepScreenAwake(bool awake);
    static bool KeepScreenAwake();
    static void SetKeepScreenAwakeHook(std::function<void(bool)> hook);

    // --- quitting: the frame loop reads the flag and ends the run.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    // --- window size and safe area. Without an explicit rectangle or insets
    // the safe area is the whole window.
    static void SetWindowSize(int width, int height);
    static int WindowWidth();
    static int WindowHeight();
    static void SetSafeArea(std::optional<SafeAreaRect> rect);
    static void SetSafeAreaInsets(std::optional<SafeAreaInsets> insets);
    static SafeAreaRect SafeArea();
    // "top,bottom,left,right", each a whole number of pixels, 0 or more.
    static std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text);

    // Back to the real device: overrides, hooks, records and flags cleared.
    static void Reset();
};

} // namespace rb
