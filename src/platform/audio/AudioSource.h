#pragma once
// A scene's audio player: a clip by name, volume, pitch, loop, play on awake.
// Scene fields: clip, volume, pitch, loop, playOnAwake, mute.
#include <string>

#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Component.h"

namespace rb {

class AudioSource : public Component {
    RB_COMPONENT(AudioSource)
public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    void SetVolume(float v);
    AudioPlayer& Player() { return player_; }

private:
    void Sync();
    AudioPlayer player_;
    bool started_ = false;
};

} // namespace rb
