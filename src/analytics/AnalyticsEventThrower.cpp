/*
 * Logs the event name, then passes the same string to LogEvent and DesignEvent, in that order.
 */
#include "analytics/AnalyticsEventThrower.h"

#include "platform/scene/Log.h"
#include "platform/services/Analytics.h"

void AnalyticsEventThrower::ThrowEvent(const std::string& analyticalEvent) {
    rb::Log::Error("analytics", analyticalEvent);
    rb::Analytics::LogEvent(analyticalEvent);
    rb::Analytics::DesignEvent(analyticalEvent);
}
