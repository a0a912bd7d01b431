// The command line: every option lands in the engine's settings, and a bad
// one is refused with a message naming it.
#include <gtest/gtest.h>

#include "platform/run/CommandLine.h"

namespace rb {
namespace {

// The test creates none of the files it names, so parsing must succeed whether or not a.script or
// p.sqlite exists.
TEST(CommandLineTest, OptionsLandInTheConfig) {
    // The list mixes both ways to give a value, "--prefs=p.sqlite" as one argument and "--script",
    // "a.script" as two, and repeats --ads to show that a second one adds to the first.
    CommandLine cl = CommandLine::Parse({"--headless", "--script", "a.script", "--prefs=p.sqlite", "--events", "e.jsonl",
                                         "--assets", "tests/data", "--scene", "Loading", "--network", "off",
                                         "--safe-area", "40,20,0,0", "--ads", "fill=0.5,latency=2", "--ads",
                                         "rewarded=fail", "--seed", "42", "--size", "360x640", "--frames", "3", "--build", "stages"});
    // ASSERT ends the test on a refused list and prints the parser's message; comparing the fields
    // after that would tell nothing.
    ASSERT_EQ(cl.action, CommandLine::Action::Run) << cl.error;
    const EngineConfig& c = cl.config;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.scriptPath, "a.script");
    EXPECT_EQ(c.prefsPath, "p.sqlite");
    EXPECT_EQ(c.eventsPath, "e.jsonl");
    EXPECT_EQ(c.assetsDir, "tests/data");
    EXPECT_EQ(c.startScene, "Loading");
    EXPECT_EQ(c.network, false);
    EXPECT_EQ(c.safeArea, (SafeAreaInsets{40, 20, 0, 0}));
    // Both --ads arguments end in one map: "fill=0.5,latency=2" gives two entries, "rewarded=fail"
    // the third. Values stay text, so 0.5 is compared as "0.5".
    EXPECT_EQ(c.ads, (std::map<std::string, std::string>{{"fill", "0.5"}, {"latency", "2"}, {"rewarded", "fail"}}));
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.width, 360);
    EXPECT_EQ(c.height, 640);
    EXPECT_EQ(c.frames, 3);
    EXPECT_EQ(c.build, "stages");

    // No arguments at all is a valid run, not an error, and leaves the seed unset.
    CommandLine defaults = CommandLine::Parse(std::vector<std::string>{});
    EXPECT_EQ(defaults.action, CommandLine::Action::Run);
    EXPECT_FALSE(defaults.config.headless);
    EXPECT_FALSE(defaults.config.seed);
    EXPECT_EQ(defaults.config.width, 720);
    EXPECT_TRUE(CommandLine::Parse({"--watch"}).config.watch);
    // Repeated --languages add up in the order given, across both spellings. In --levels, single
    // numbers and ranges mix, and a range includes both ends: "2,5-7" becomes 2, 5, 6, 7.
    CommandLine gallery = CommandLine::Parse({"--gallery", "out", "--languages", "English,Arabic", "--languages=Hindi",
                                              "--sizes", "720x1280,768x1024", "--levels", "2,5-7", "--jobs", "3"});
    ASSERT_EQ(gallery.action, CommandLine::Action::Run) << gallery.error;
    EXPECT_EQ(gallery.config.galleryDir, "out");
    EXPECT_EQ(gallery.config.galleryLanguages, (std::vector<std::string>{"English", "Arabic", "Hindi"}));
    EXPECT_EQ(gallery.config.gallerySizes, (std::vector<ScreenSize>{{720, 1280}, {768, 1024}}));
    EXPECT_EQ(gallery.config.levels, (std::vector<int>{2, 5, 6, 7}));
    EXPECT_EQ(gallery.config.jobs, 3);
    const EngineConfig monkey =
        CommandLine::Parse({"--monkey", "--seeds", "4", "--levels", "9-12", "--monkey-seconds", "3"}).config;
    // --headless was not passed: --monkey switches it on by itself.
    EXPECT_TRUE(monkey.monkey && monkey.headless);
    EXPECT_EQ(monkey.monkeySeeds, 4);
    EXPECT_EQ(monkey.levels, (std::vector<int>{9, 10, 11, 12}));
    EXPECT_EQ(monkey.monkeySeconds, 3);
    EXPECT_EQ(CommandLine::Parse({"--monkey", "--levels", "21"}).config.levels, (std::vector<int>{21}));
    // A well-formed --levels is still refused when no option that uses levels comes with it.
    EXPECT_EQ(CommandLine::Parse({"--levels", "3"}).error.find("--levels goes with") != std::string::npos, true);
    // Help wins over the run that the option before it would have set up.
    EXPECT_EQ(CommandLine::Parse({"--headless", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(CommandLine::Parse({"--version"}).action, CommandLine::Action::Version);
}

TEST(CommandLineTest, BadOptionsAreRefusedByName) {
    // `says` is a part of the message, so the wording around it may change. `args` must not be
    // empty, because a failure prints its first entry.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The rows cover unknown options, missing values, malformed or out-of-range values, and
    // options that are fine alone but not in that company. "720x1280,big" must be answered with
    // the bad item itself, and the range "7-3" is refused rather than turned round.
    const Case cases[] = {
        {{"--fly"}, "--fly"},
        {{"--headless", "--script"}, "--script"},
        {{"--script", "a.script"}, "--script needs --headless"},
        {{"--network", "maybe"}, "--network"},
        {{"--safe-area", "1,2,3"}, "--safe-area"},
        {{"--safe-area", "1,2,3,-4"}, "--safe-area"},
        {{"--ads", "fill"}, "--ads"},
        {{"--seed", "-1"}, "--seed"},
        {{"--size", "720"}, "--size"},
        {{"--frames", "many"}, "--frames"},
        {{"--headless=yes"}, "takes no value"},
        {{"--build"}, "--build"},
        {{"--build", "../x"}, "--build"},
        {{"--watch=1"}, "takes no value"},
        {{"--gallery"}, "--gallery"},
        {{"--gallery", "out", "--sizes", "720x1280,big"}, "\"big\""},
        {{"--gallery", "out", "--levels", "0"}, "--levels"},
        {{"--gallery", "out", "--levels", "7-3"}, "--levels"},
        {{"--gallery", "out", "--jobs", "0"}, "--jobs"},
        {{"--languages", "English"}, "go with --gallery"},
        {{"--gallery", "out", "--watch"}, "runs on its own"},
        {{"--monkey", "--seeds", "0"}, "--seeds"},
        {{"--monkey", "--levels", "12-9"}, "--levels"},
        {{"--monkey", "--levels", "x"}, "--levels"},
        {{"--monkey", "--headless", "--script", "a.script"}, "no --script"},
    };
    // EXPECT keeps the loop going, so one run reports each row that fails.
    for (const Case& c : cases) {
        CommandLine cl = CommandLine::Parse(c.args);
        EXPECT_EQ(cl.action, CommandLine::Action::Error) << c.args[0];
        EXPECT_NE(cl.error.find(c.says), std::string::npos) << cl.error;
    }
}

} // namespace
} // namespace rb
