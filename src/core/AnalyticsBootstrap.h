#pragma once
// Prepares the first analytics service at start-up and logs "GameLaunched"
// to it once per run, as soon as its dependencies are available.
#include <atomic>
#include <memory>

#include "core/RunState.h"
#include "platform/scene/Component.h"

class AnalyticsBootstrap : public rb::Component {
    RB_COMPONENT(AnalyticsBootstrap)
public:
    static inline bool& gameLaunched = RunState::Current().gameLaunched;
    bool app = false;  // the service's default application was taken
    // Written once by the service's thread, polled by the main thread.
    std::shared_ptr<std::atomic<bool>> analyticsLaunched = std::make_shared<std::atomic<bool>>(false);

    void OnStart() override;
    void GameLaunchedEvent();
};
