#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace rb {

void AudioSource::OnCreate() {
    player_.SetName(Owner().Name());
    Audio::PrepareClips();  // the scene's sounds are made while it loads, not when they first play
}

// "Play on awake" waits for the start of the next frame, so an object that
// removes itself while it is being created (a second music object) is never
// heard; later enables play at once.
void AudioSource::OnStart() {
    started_ = true;
    if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
    if (playOnAwake && started_) Play();
}

void AudioSource::OnDisable() { player_.Stop(); }
void AudioSource::OnDestroy() { player_.Stop(); }

void AudioSource::Sync() {
    player_.SetVolume(mute ? 0 : volume);
    player_.SetPitch(pitch);
    player_.SetLoop(loop);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    const AudioClip* c = Audio::Clip(clipName);
    if (!c) {
        Log::Error("audio", "[" + Owner().Path() + "] no clip named '" + clipName + "'");
        return;
    }
    Sync();
    player_.PlayOneShot(c, volumeScale);
}

void AudioSource::Play() {
    const AudioClip* c = clip.empty() ? nullptr : Audio::Clip(clip);
    if (!c) {
        if (!clip.empty()) Log::Error("audio", "[" + Owner().Path() + "] no clip named '" + clip + "'");
        return;
    }
    Sync();
    player_.SetClip(c);
    player_.Play();
}

void AudioSource::Stop() { player_.Stop(); }
void AudioSource::Pause() { player_.Pause(); }
void AudioSource::UnPause() { player_.UnPause(); }
bool AudioSource::IsPlaying() const { return player_.IsPlaying(); }

void AudioSource::SetVolume(float v) {
    volume = v;
    player_.SetVolume(mute ? 0 : v);
}

} // namespace rb
