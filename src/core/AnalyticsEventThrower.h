#pragma once
// The one way the game logs an analytics event: to both services.
#include <string>

#include "platform/scene/Component.h"

class AnalyticsEventThrower : public rb::Component {
    RB_COMPONENT(AnalyticsEventThrower)
public:
    static void ThrowEvent(const std::string& analyticalEvent);
};
