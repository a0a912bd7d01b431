#pragma once
// A sound source: a clip it plays (looped or not), one-shots that mix on top,
// and volume and pitch. Volume changes apply at once to what it is playing;
// pitch applies to sounds started after the change. Stop, Pause and UnPause
// act on all its sounds. Main thread only; not copyable.
#include <cstdint>
#include <string>

namespace rb {

struct AudioClip;

class AudioPlayer {
public:
    explicit AudioPlayer(std::string name = "player");
    ~AudioPlayer();  // stops its sounds
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    int Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetVolume(float volume);  // clamped to [0, 1]
    float Volume() const { return volume_; }
    void SetPitch(float pitch);    // clamped to [0.1, 4]
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    void SetClip(const AudioClip* clip) { clip_ = clip; }
    const AudioClip* Clip() const { return clip_; }

    // Plays `clip` once over whatever else plays; volume is Volume() * volumeScale.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    // (Re)starts the player's own clip from the start, looped if Loop().
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPaused() const { return paused_; }
    bool IsPlaying() const;  // some sound of it plays and is not paused

private:
    int id_;
    std::string name_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool paused_ = false;
    const AudioClip* clip_ = nullptr;
    uint64_t mainVoice_ = 0;
};

} // namespace rb
