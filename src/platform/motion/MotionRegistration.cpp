/*
 * Binds fields and methods of Animation and Animator to string names in a ComponentRegistry, so
 * both can be reached by name.
 */
#include "platform/motion/MotionRegistration.h"

#include <string>

#include "platform/motion/Animation.h"
#include "platform/motion/Animator.h"
#include "platform/scene/ComponentRegistry.h"

namespace rb {

void RegisterMotionComponents(ComponentRegistry& reg) {
    // The cast on Play picks the overload that takes a string; with several overloads the bare
    // member address would be ambiguous.
    reg.Register<Animation>()
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("useUnscaledTime", &Animation::useUnscaledTime)
        .Method("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
        .Method("Stop", &Animation::Stop);

    reg.Register<Animator>()
        .Field("clips", &Animator::clips)
        .Field("defaultClip", &Animator::defaultClip)
        .Field("speed", &Animator::speed)
        .Field("useUnscaledTime", &Animator::useUnscaledTime)
        .Method("Play", &Animator::Play)
        .Method("SetTrigger", &Animator::SetTrigger);
}

} // namespace rb
