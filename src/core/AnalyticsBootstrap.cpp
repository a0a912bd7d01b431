/*
 * OnStart begins a routine that polls a shared flag, then asks for the dependency check that sets
 * it; the routine logs the launch event once it sees the flag.
 */
#include "core/AnalyticsBootstrap.h"

#include "platform/scene/Log.h"
#include "platform/services/Analytics.h"

void AnalyticsBootstrap::OnStart() {
    // The flag lives in RunState, so a second component in the same run skips the event.
    if (!gameLaunched) {
        gameLaunched = true;
        GameLaunchedEvent();
    }
    // The continuation runs on the service's thread: it touches only the
    // shared flag (and the service), never this component.
    auto launched = analyticsLaunched;
    rb::Analytics::CheckAndFixDependenciesAsync([launched](rb::Analytics::Dependency status) {
        rb::Analytics::SetCollectionEnabled(true);
        // On any other status the flag stays false, so the routine goes on waiting and
        // GameLaunched is not logged.
        if (status != rb::Analytics::Dependency::Available) {
            rb::Log::Error("analytics", std::string("Could not resolve all dependencies: ") +
                                            rb::Analytics::DependencyName(status));
            return;
        }
        launched->store(true);
    });
}

void AnalyticsBootstrap::GameLaunchedEvent() {
    auto launched = analyticsLaunched;
    StartRoutine(rb::Routine("GameLaunchedEvent")
                     .WaitUntil([launched] { return launched->load(); })
                     .Do([this] {
                         app = true;
                         rb::Analytics::LogEvent("GameLaunched");
                     }));
}
