/*
 * Ad settings are fed good and bad values by three routes: single pairs through Set, lists of
 * pairs through Apply, and JSON files through Load. One rule runs through the cases: a refused
 * value leaves the one before it in place and is reported. The fixture collects error log lines
 * through a sink and provides a temporary folder, so a test can write a file, load it, and then
 * check both the resulting settings and the errors.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/scene/Log.h"

using namespace rb;

namespace {

class AdSdkSettingsTest : public ::testing::Test {
protected:
    // Error lines as "module: message", in the order logged. They add up over a whole test, so a
    // test that loads several times clears them before the next count.
    std::vector<std::string> errors;
    int sink = 0;
    std::string dir;

    void SetUp() override {
        // The sink's lambda holds a pointer to this fixture, so TearDown has to remove it before
        // the fixture is destroyed.
        sink = Log::AddSink([this](LogLevel level, std::string_view module, std::string_view message) {
            if (level == LogLevel::Error) errors.push_back(std::string(module) + ": " + std::string(message));
        });
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = (std::filesystem::temp_directory_path() / ("rb-ads-settings-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path reaches a loader.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(AdSdkSettingsTest, KeysSetTheirValueOrAreRefusedKeepingTheOld) {
    struct Case {
        const char* key;
        const char* value;
        bool accepted;
        // Differs from key where key has no single value to show: "fill" is read back through one
        // format it covers, and a refused key such as "volume" through a neighbour that must keep
        // its default.
        const char* readKey;   // what to read back
        const char* expected;  // its value afterwards
    };
    const Case cases[] = {
        {"fill.interstitial", "0.25", true, "fill.interstitial", "0.25"},
        {"fill", "0", true, "fill.app-open", "0"},  // every format
        {"fill.rewarded", "2", false, "fill.rewarded", "1"},
        {"fill.rewarded", "half", false, "fill.rewarded", "1"},
        {"fill.rewarded", "", false, "fill.rewarded", "1"},
        {"fill.video", "1", false, "fill.interstitial", "1"},
        {"latency.banner", "1.5", true, "latency.banner", "1.5"},
        {"latency", "-1", false, "latency.banner", "0.1"},
        {"length", "5", true, "length.rewarded", "5"},
        {"length.banner", "5", false, "length.interstitial", "2"},
        {"length.rewarded", "0", false, "length.rewarded", "3"},
        {"error.banner", "no-fill", true, "error.banner", "no-fill"},
        {"error.interstitial", "ad-reused", false, "error.interstitial", "none"},  // a show error, not a load one
        {"show-error.rewarded", "internal", true, "show-error.rewarded", "internal"},
        {"value.rewarded", "-5", false, "value.rewarded", "15000"},
        {"currency", "EUR", true, "currency", "EUR"},
        {"currency", "euro", false, "currency", "USD"},
        {"reward.amount", "25", true, "reward.amount", "25"},
        {"consent.required", "yes", true, "consent.required", "true"},
        {"consent.required", "maybe", false, "consent.required", "false"},
        {"consent.answer", "denied", true, "consent.answer", "denied"},
        {"consent.answer", "no", false, "consent.answer", "obtained"},
        {"consent.error", "network", true, "consent.error", "network"},
        {"init.latency", "0", true, "init.latency", "0"},
        {"seed", "42", true, "seed", "42"},
        {"seed", "-1", false, "seed", "1"},
        {"test", "on", true, "test", "true"},
        {"interactive", "1", true, "interactive", "true"},
        {"volume", "3", false, "seed", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Fresh settings for each row, so a refused row is compared with the default and the rows
        // do not depend on their order.
        AdSettings s;
        std::string error;
        EXPECT_EQ(s.Set(c.key, c.value, error), c.accepted);
        EXPECT_EQ(error.empty(), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_NE(error.find(c.key), std::string::npos) << "names the key: " << error;
        }
        EXPECT_EQ(s.Get(c.readKey).value_or("?"), c.expected);
    }
}

TEST_F(AdSdkSettingsTest, DefaultsSuitAHeadlessRun) {
    AdSettings s;
    for (const auto& f : s.formats) {
        EXPECT_EQ(f.fill, 1.0);
        EXPECT_EQ(f.latency, 0.1);
        EXPECT_FALSE(f.loadError);
    }
    EXPECT_EQ(s.Format(AdFormat::Interstitial).length, 2.0);
    EXPECT_EQ(s.Format(AdFormat::Rewarded).length, 3.0);
    EXPECT_FALSE(s.consentRequired);
    EXPECT_FALSE(s.interactive);
}

TEST_F(AdSdkSettingsTest, BadCommandLineValueLogsOneClearLine) {
    AdSettings s;
    // The refused pair comes first on purpose: the good one after it must still take effect.
    s.Apply({{"fill.rewarded", "2"}, {"fill.banner", "0.5"}}, "--ads");
    EXPECT_EQ(s.Format(AdFormat::Banner).fill, 0.5);
    EXPECT_EQ(s.Format(AdFormat::Rewarded).fill, 1.0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ads: [--ads] fill.rewarded: expected a number from 0 to 1, got \"2\"; keeping \"1\"");
}

TEST_F(AdSdkSettingsTest, FileThenOverrides) {
    std::string file = Write("ads.json", R"({
        "fill": {"interstitial": 0.5, "rewarded": "lots"},
        "consent": {"required": true, "answer": "denied"},
        "latency": 0.3,
        "list": [1, 2]
    })");
    // Nested names join with a dot, so "fill" holding "interstitial" sets fill.interstitial, while
    // the bare latency of 0.3 goes to the formats at once. The pairs are applied after the file,
    // which leaves banner at 0.3 and rewarded at 2.
    AdSettings s = AdSettings::Load(file, {{"latency.rewarded", "2"}}, true);
    EXPECT_EQ(s.Format(AdFormat::Interstitial).fill, 0.5);
    EXPECT_EQ(s.Format(AdFormat::Rewarded).fill, 1.0);
    EXPECT_TRUE(s.consentRequired);
    EXPECT_FALSE(s.consentAnswerObtained);
    EXPECT_EQ(s.Format(AdFormat::Banner).latency, 0.3);
    EXPECT_EQ(s.Format(AdFormat::Rewarded).latency, 2.0);  // the command line wins
    EXPECT_TRUE(s.interactive);
    // One error is for the text given as a fill, the other for the list, which is no setting.
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& e : errors) EXPECT_NE(e.find("[" + file + "]"), std::string::npos) << e;

    errors.clear();
    EXPECT_EQ(AdSettings::Load(dir + "/absent.json", {}, false).Format(AdFormat::Banner).fill, 1.0);
    EXPECT_TRUE(errors.empty()) << "the default file may be absent";

    AdSettings broken = AdSettings::Load("", {{"file", Write("bad.json", "{ fill: ")}}, false);
    EXPECT_EQ(broken.Format(AdFormat::Banner).fill, 1.0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.json] expected a JSON object"), std::string::npos) << errors[0];

    errors.clear();
    AdSettings::Load("", {{"file", dir + "/named.json"}}, false);
    EXPECT_EQ(errors.size(), 1u) << "a named file must exist";

    // A settings file is a regular file of a bounded size: a device is
    // refused unread (it would be read until memory ran out), and so is a
    // file far larger than any settings.
    errors.clear();
    AdSettings::Load("", {{"file", "/dev/zero"}}, false);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("a device, not a file"), std::string::npos) << errors[0];
    errors.clear();
    // 2 << 20 is 2,097,152 spaces between two braces: still a valid empty JSON object, so size is
    // the one reason to refuse it.
    AdSettings::Load("", {{"file", Write("huge.json", "{" + std::string(2 << 20, ' ') + "}")}}, false);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("too large"), std::string::npos) << errors[0];
}

} // namespace
