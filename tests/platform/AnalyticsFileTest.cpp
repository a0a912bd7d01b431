/*
 * Points the analytics events file at the Linux device /dev/full, sends two events and checks,
 * through a log sink and a listener, that the failed writes cost one error line and no deliveries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/Log.h"
#include "platform/services/Analytics.h"

using namespace rb;

// A full disk takes the events file's open but fails its writes: that is
// logged once, and the events still reach their listeners.
TEST(AnalyticsFileTest, AFullDiskIsLoggedOnceAndEventsStillArrive) {
    Analytics::ResetForTests();
    Analytics::SetCollectionEnabled(true);
    const auto full = std::filesystem::temp_directory_path() / "rb_events_full.jsonl";
    // create_symlink throws when the path exists, so a link left by an aborted run has to go
    // first; remove takes away the link, not its target.
    std::filesystem::remove(full);
    std::filesystem::create_symlink("/dev/full", full);
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, std::string_view module, std::string_view message) {
        if (level == LogLevel::Error) errors.push_back(std::string(module) + ": " + std::string(message));
    });
    int heard = 0;
    int listener = Analytics::AddListener([&](std::string_view, std::string_view) { ++heard; });
    Analytics::SetEventsFile(full.string());
    Analytics::LogEvent("LevelLaunched1");
    Analytics::LogEvent("LevelCompleted1");
    Analytics::SetEventsFile("");
    // The listener and the sink capture locals by reference, so both are taken out before those
    // go.
    Analytics::RemoveListener(listener);
    Log::RemoveSink(sink);
    std::filesystem::remove(full);

    EXPECT_EQ(heard, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot write the events file"), std::string::npos) << errors[0];
}
