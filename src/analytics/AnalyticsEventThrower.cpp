#include "analytics/AnalyticsEventThrower.h"

#include "platform/Analytics.h"
#include "platform/Log.h"

void AnalyticsEventThrower::ThrowEvent(const std::string& analyticalEvent) {
    rb::Log::Error("analytics", analyticalEvent);
    rb::Analytics::LogEvent(analyticalEvent);
    rb::Analytics::DesignEvent(analyticalEvent);
}
