#include "core/AnalyticsEventThrower.h"

#include "platform/scene/Log.h"
#include "platform/services/Analytics.h"

void AnalyticsEventThrower::ThrowEvent(const std::string& analyticalEvent) {
    // A debug line: an event is no error, and the log's error stream is kept
    // for faults (the events themselves go to the services' sink).
    rb::Log::Debug("analytics", analyticalEvent);
    rb::Analytics::LogEvent(analyticalEvent);
    rb::Analytics::DesignEvent(analyticalEvent);
}
