/*
 * Describes the audio source and the object switch to a component registry, tying string names to
 * their members through member pointers.
 */
#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/ObjectSwitch.h"

namespace rb {

void RegisterAudioComponents(ComponentRegistry& reg) {
    // The fields are plain members: a changed volume, pitch, loop or mute reaches the player when
    // Play or PlayOneShot next copies them over.
    reg.Register<AudioSource>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
    reg.Register<ObjectSwitch>()
        .Field("target", &ObjectSwitch::target)
        .Method("Show", &ObjectSwitch::Show)
        .Method("Hide", &ObjectSwitch::Hide)
        .Method("Toggle", &ObjectSwitch::Toggle);
}

} // namespace rb
