/*
 * Exercises the Device services with their outside effects replaced or observed: a launcher that
 * records argument lists, hooks for vibration and screen, overrides for language, network and
 * memory, and a sink that collects the log. Device keeps its settings and records in shared state,
 * so the fixture resets it before and after each test. The POSIX helpers are also called directly,
 * with made-up socket addresses and memory text, while the spawn test starts real processes.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Log.h"
#include "platform/services/Device.h"
#include "services/posix/NetworkInterfaces.h"
#include "services/posix/ProcessSpawn.h"
#include "services/posix/SystemMemory.h"

using namespace rb;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;  // "module: message"
    int sink = 0;
    // Argument lists given to the launcher, in call order, including those whose launch was
    // reported as failed.
    std::vector<std::vector<std::string>> launched;

    void SetUp() override {
        Device::Reset();
        sink = Log::AddSink([this](LogLevel, std::string_view module, std::string_view message) {
            lines.push_back(std::string(module) + ": " + std::string(message));
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must not outlive it.
        Log::RemoveSink(sink);
        Device::Reset();
    }
    // Puts a recorder in place of the process launcher, so links can be opened without starting a
    // program. The value of succeed is what Device is told about each launch, which lets a test
    // act out a failed start.
    void RecordLaunches(bool succeed = true) {
        Device::SetLauncher([this, succeed](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return succeed;
        });
    }
    // Matches any part of a line, so a test can look for the module prefix with its message or for
    // a fragment alone.
    bool Logged(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, because the pointer from getenv may no longer be valid
        // after the setenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means that the variable is absent during the test, which differs from being
        // set to empty text.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Restores from the copy, so changes the test made itself with setenv or unsetenv are undone
    // as well. A variable that was absent before is removed again.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

// ------------------------------------------------------------------ links

TEST_F(DeviceTest, OnlyPlainWebAndStoreLinksAreAllowed) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The scheme is matched in either case and must come first, so a leading space or dash refuses
    // the link. One space, quote, shell character or control byte refuses it whole, which is why a
    // query with two parameters joined by '&' is not allowed. The row with the zero byte gives its
    // length: 20 characters of address plus the zero make 21, while a plain literal would end
    // before the zero and leave an allowed link.
    const std::vector<Case> cases = {
        {"https://example.com/privacy-policy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#top", true},
        {"https://example.com/a%20b", true},
        {"market://details?id=com.example.riddle", true},
        {"market://details?hl=en", false},
        {"market://details?id=../../x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"", false},
        {"https://", false},
        {" https://example.com", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/;rm -rf ~", false},
        {"https://example.com/a|b", false},
        {"https://example.com/?a=1&b=2", false},
        {"https://example.com/$(id)", false},
        {"https://example.com/`id`", false},
        {"https://example.com/\"x", false},
        {"https://example.com/'x", false},
        {"https://example.com/<x>", false},
        {"https://example.com/a\\b", false},
        {"https://example.com/\nhttps://evil", false},
        {"https://example.com/\tx", false},
        {std::string("https://example.com/\0x", 21), false},
        {"https://example.com/\x7f", false},
        {"https://example.com/" + std::string(3000, 'a'), false},
    };
    // In headless mode allowed links are recorded rather than launched, so running through the
    // table opens no browser.
    Device::SetHeadless(true);
    std::vector<std::string> expectedOpened;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Device::IsUrlAllowed(c.url), c.allowed);
        EXPECT_EQ(Device::OpenUrl(c.url), c.allowed);
        if (c.allowed) expectedOpened.push_back(c.url);
    }
    // Comparing whole lists covers order and count too: a refused link that was recorded, or an
    // allowed one recorded twice, fails here.
    EXPECT_EQ(Device::OpenedUrls(), expectedOpened);
    // A refused link is logged with its control bytes escaped, never raw.
    EXPECT_TRUE(Logged("device: [open-url] refused \"https://example.com/\\x0Ahttps://evil\""));
}

TEST_F(DeviceTest, HeadlessOnlyLogsAndRecordsNeverLaunches) {
    // The launcher is installed although headless mode must not use it, so the empty list below
    // proves that it was not called.
    RecordLaunches();
    Device::SetHeadless(true);
    EXPECT_TRUE(Device::OpenUrl("market://details?id=com.example.riddle"));
    EXPECT_TRUE(launched.empty());
    // The store link is recorded as it was given; the change to a web address belongs to the
    // desktop launch.
    EXPECT_EQ(Device::OpenedUrls(), std::vector<std::string>{"market://details?id=com.example.riddle"});
    EXPECT_TRUE(Logged("device: [open-url] market://details?id=com.example.riddle"));
}

TEST_F(DeviceTest, DesktopLaunchUsesFixedArgumentsAndMapsStoreLinks) {
    RecordLaunches();
    EXPECT_TRUE(Device::OpenUrl("https://example.com/privacy"));
    EXPECT_TRUE(Device::OpenUrl("market://details?id=com.example.riddle"));
    EXPECT_FALSE(Device::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(Device::OpenUrl("https://example.com/;reboot"));
    // Four calls lead to two launches, as the refused links never reach the launcher. The link is
    // an argument of its own, not part of a command line, and a store link becomes a web address
    // that carries the same id.
    const std::vector<std::vector<std::string>> expected = {
        {"xdg-open", "https://example.com/privacy"},
        {"xdg-open", "https://play.google.com/store/apps/details?id=com.example.riddle"},
    };
    EXPECT_EQ(launched, expected);
}

TEST_F(DeviceTest, FailedLaunchIsReportedAndNotRecorded) {
    RecordLaunches(false);
    // The link itself is allowed, so false here means that the program did not start. A caller
    // can't tell that from a refusal by the result; the log line can.
    EXPECT_FALSE(Device::OpenUrl("https://example.com"));
    EXPECT_TRUE(Device::OpenedUrls().empty());
    EXPECT_TRUE(Logged("could not start xdg-open"));
}

TEST(ProcessSpawnTest, ArgumentsReachTheProgramVerbatimWithoutAShell) {
    const std::string tricky = "a b;$(echo no)|&`x`'\"";
    // With sh -c the argument after the script becomes $0, so the tricky text arrives as $1 and
    // $2. Exit status 7 shows that the script ran and found them equal; a mismatch would give 1.
    auto pid = posix::Spawn({"sh", "-c", "test \"$1\" = \"$2\" && exit 7", "sh", tricky, tricky});
    ASSERT_TRUE(pid);
    EXPECT_EQ(posix::WaitForExit(*pid), 7);

    std::string error;
    // A program that does not exist has to be reported by Spawn itself, with a text in error, and
    // not only later through the child's exit status.
    EXPECT_FALSE(posix::Spawn({"riddlebox-no-such-program"}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(posix::Spawn({}, &error));
    // A number that belongs to no child gives -1 instead of an exit status.
    EXPECT_EQ(posix::WaitForExit(-12345), -1);
}

// ------------------------------------------------------------------ language

TEST(DeviceLanguageTest, LocaleNamesMapToEnglishLanguageNames) {
    // Only the part before '_', '-', '.', '@' or ':' counts, in either case, so "de:en" is German.
    // Codes are matched whole: "english" is not cut down to "en". C and POSIX name no language and
    // give Unknown.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ar_EG.UTF-8", "Arabic"}, {"AR", "Arabic"},          {"en_US", "English"},
        {"en", "English"},         {"fr_FR@euro", "French"},  {"pt-BR", "Portuguese"},
        {"zh_CN.GB2312", "Chinese"}, {"nb_NO.UTF-8", "Norwegian"}, {"iw_IL", "Hebrew"},
        {"de:en", "German"},       {"C", "Unknown"},          {"POSIX", "Unknown"},
        {"C.UTF-8", "Unknown"},    {"", "Unknown"},           {"xx_YY", "Unknown"},
        {"english", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(Device::LanguageNameFromLocale(locale), name) << locale;
}

TEST_F(DeviceTest, SystemLanguageFollowsTheLocaleVariablesInOrder) {
    // The variables hold different languages, so the answer tells which one was used: LANGUAGE
    // first, then LC_ALL, then LANG. LC_MESSAGES is removed so that a value from the surrounding
    // environment can't interfere.
    ScopedEnv language("LANGUAGE", "de_DE:en_US");
    ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "ar_EG.UTF-8");
    EXPECT_EQ(Device::SystemLanguage(), "German");
    unsetenv("LANGUAGE");
    EXPECT_EQ(Device::SystemLanguage(), "French");
    setenv("LC_ALL", "", 1);  // set but empty counts as unset
    EXPECT_EQ(Device::SystemLanguage(), "Arabic");
    // The override takes a language name, not a locale, and wins over the environment.
    Device::SetLanguageOverride("Turkish");
    EXPECT_EQ(Device::SystemLanguage(), "Turkish");
}

// ------------------------------------------------------------------ network, memory

TEST_F(DeviceTest, NetworkOverrideWinsUntilCleared) {
    Device::SetNetworkOverride(false);
    EXPECT_FALSE(Device::IsNetworkReachable());
    Device::SetNetworkOverride(true);
    EXPECT_TRUE(Device::IsNetworkReachable());
    Device::SetNetworkOverride(std::nullopt);
    // The real state differs between machines, so the answer is compared with the helper's and not
    // with a fixed value.
    EXPECT_EQ(Device::IsNetworkReachable(), posix::HasActiveNetworkInterface());
}

TEST(NetworkInterfacesTest, OnlyRunningNonLoopbackInterfacesWithRoutableAddressesCount) {
    auto v4 = [](const char* text) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, text, &a.sin_addr);
        return a;
    };
    auto v6 = [](const char* text) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        inet_pton(AF_INET6, text, &a.sin6_addr);
        return a;
    };
    // Both flags are needed; the cases with only one of them fail even with a good address.
    const unsigned up = IFF_UP | IFF_RUNNING;
    // The LAN address is a private one and still counts, so an interface need not have a public
    // address to be usable.
    auto lan = v4("10.1.2.3"), loop = v4("127.0.0.1"), linkLocal4 = v4("169.254.7.7");
    auto global6 = v6("2001:db8::1"), linkLocal6 = v6("fe80::1"), loop6 = v6("::1");
    // One cast serves both address types, because the family field tells the reader which
    // structure is behind the pointer. That is why v4 and v6 have to fill it in.
    auto as = [](const auto& a) { return reinterpret_cast<const sockaddr*>(&a); };

    EXPECT_TRUE(posix::IsUsableInterface(up, as(lan)));
    EXPECT_TRUE(posix::IsUsableInterface(up, as(global6)));
    EXPECT_FALSE(posix::IsUsableInterface(IFF_UP, as(lan)));             // cable out
    EXPECT_FALSE(posix::IsUsableInterface(IFF_RUNNING, as(lan)));        // switched off
    // Either sign of loopback is enough on its own: the flag with a LAN address here, the loopback
    // address without the flag in the next case.
    EXPECT_FALSE(posix::IsUsableInterface(up | IFF_LOOPBACK, as(lan)));
    EXPECT_FALSE(posix::IsUsableInterface(up, as(loop)));
    EXPECT_FALSE(posix::IsUsableInterface(up, as(linkLocal4)));
    EXPECT_FALSE(posix::IsUsableInterface(up, as(linkLocal6)));
    EXPECT_FALSE(posix::IsUsableInterface(up, as(loop6)));
    // getifaddrs can list an interface without an address, so null has to be answered and not
    // dereferenced.
    EXPECT_FALSE(posix::IsUsableInterface(up, nullptr));
}

TEST_F(DeviceTest, MemoryIsReadFromTheSystemUnlessOverridden) {
    EXPECT_GT(Device::SystemMemoryMb(), 0);
    Device::SetMemoryOverrideMb(512);
    EXPECT_EQ(Device::SystemMemoryMb(), 512);

    // Kilobytes become whole megabytes, rounded down: 16318480 / 1024 is a little over 15936.
    EXPECT_EQ(posix::ParseMemInfoTotalMb("MemTotal:       16318480 kB\nMemFree: 1 kB\n"), 15936);
    // A total that is absent or not a number gives 0, so callers have to read 0 as unknown.
    EXPECT_EQ(posix::ParseMemInfoTotalMb("MemFree:  1024 kB\n"), 0);
    EXPECT_EQ(posix::ParseMemInfoTotalMb("MemTotal: lots\n"), 0);
    EXPECT_EQ(posix::ParseMemInfoTotalMb(""), 0);
}

// ------------------------------------------------------------------ vibration, screen, quit

TEST_F(DeviceTest, VibrationGoesToTheHookOrTheLogAndIsCounted) {
    Device::Vibrate();
    EXPECT_TRUE(Logged("device: vibrate"));
    int hooked = 0;
    Device::SetVibrationHook([&] { ++hooked; });
    Device::Vibrate();
    EXPECT_EQ(hooked, 1);
    // The count includes the vibration that was only logged, so setting a hook does not start it
    // afresh.
    EXPECT_EQ(Device::VibrationCount(), 2);
}

TEST_F(DeviceTest, KeepAwakeReachesALateHookAndQuitIsAFlag) {
    Device::SetKeepScreenAwake(true);
    std::vector<bool> seen;
    Device::SetKeepScreenAwakeHook([&](bool awake) { seen.push_back(awake); });
    Device::SetKeepScreenAwake(false);
    // The first true was set before there was a hook, so setting the hook passes the current state
    // on at once; the false comes from the later call.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    EXPECT_FALSE(Device::QuitRequested());
    // Quit raises a flag and returns, leaving the process running. The flag stays up until it is
    // cleared.
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::ClearQuitRequest();
    EXPECT_FALSE(Device::QuitRequested());
}

// ------------------------------------------------------------------ safe area

TEST_F(DeviceTest, SafeAreaIsTheWindowLessItsInsetsUnlessSetOutright) {
    Device::SetWindowSize(720, 1280);
    EXPECT_EQ(Device::SafeArea(), (SafeAreaRect{0, 0, 720, 1280}));

    auto insets = Device::ParseSafeAreaInsets("80,40,0,10");  // top, bottom, left, right
    ASSERT_TRUE(insets);
    Device::SetSafeAreaInsets(insets);
    // y is the bottom inset, 40, so the rectangle is measured from the lower edge. Height is 1280
    // - 80 - 40 = 1160 and width 720 - 0 - 10 = 710.
    EXPECT_EQ(Device::SafeArea(), (SafeAreaRect{0, 40, 710, 1160}));
    Device::SetWindowSize(1080, 1920);  // insets follow the window
    // The insets are fixed amounts and do not scale with the window: 1080 - 10 = 1070 and 1920 -
    // 120 = 1800.
    EXPECT_EQ(Device::SafeArea(), (SafeAreaRect{0, 40, 1070, 1800}));
    Device::SetWindowSize(5, 5);        // insets wider than the window: empty, not negative
    // With a window of 5 by 5 the bottom inset of 40 is cut to 5, and both sizes, which would be
    // negative, become 0.
    EXPECT_EQ(Device::SafeArea(), (SafeAreaRect{0, 5, 0, 0}));

    Device::SetSafeArea(SafeAreaRect{10, 20, 30, 40});
    // A rectangle set outright is returned as it is, not trimmed to the window, which is still 5
    // by 5 here.
    EXPECT_EQ(Device::SafeArea(), (SafeAreaRect{10, 20, 30, 40}));
}

TEST(DeviceSafeAreaTest, InsetTextMustBeFourWholeNumbers) {
    EXPECT_EQ(Device::ParseSafeAreaInsets("1,2,3,4"), (SafeAreaInsets{1, 2, 3, 4}));
    // Spaces around a number are skipped.
    EXPECT_EQ(Device::ParseSafeAreaInsets(" 0, 0 ,0,12"), (SafeAreaInsets{0, 0, 0, 12}));
    // Four parts are required, each made of digits alone, so a sign, a fraction, an empty part or
    // a trailing comma fails the whole text. The last one is well formed but its first number is
    // too large.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,,3,4", "a,b,c,d", "-1,0,0,0", "1.5,0,0,0", "1,2,3,4,",
                            "9999999,0,0,0"}) {
        EXPECT_FALSE(Device::ParseSafeAreaInsets(bad)) << bad;
    }
}
