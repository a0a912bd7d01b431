// An analytics event goes to both services and to the log as a debug line:
// the error stream stays for faults.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AnalyticsEventThrower.h"
#include "platform/services/Analytics.h"
#include "platform/scene/Log.h"

TEST(AnalyticsEventThrowerTest, AnEventReachesBothServicesAndIsNoError) {
    rb::Analytics::ResetForTests();
    std::vector<std::string> events, errors, debug;
    // Both callbacks receive string views, so they copy the text into strings that last until the
    // checks below.
    int listener = rb::Analytics::AddListener([&](std::string_view service, std::string_view event) {
        events.push_back(std::string(service) + ":" + std::string(event));
    });
    int sink = rb::Log::AddSink([&](rb::LogLevel level, std::string_view module, std::string_view message) {
        (level == rb::LogLevel::Error ? errors : debug).push_back(std::string(module) + ": " + std::string(message));
    });
    AnalyticsEventThrower::ThrowEvent("LevelCompleted3");
    // The callbacks write to this test's local vectors, so both must be unregistered before those
    // go out of scope.
    rb::Log::RemoveSink(sink);
    rb::Analytics::RemoveListener(listener);
    rb::Analytics::ResetForTests();
    // The order counts: "events" hears of it before "design", once each.
    EXPECT_EQ(events, (std::vector<std::string>{"events:LevelCompleted3", "design:LevelCompleted3"}));
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(debug, std::vector<std::string>{"analytics: LevelCompleted3"});
}
