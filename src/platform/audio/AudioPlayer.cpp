/*
 * Holds one source's volume, pitch, loop flag and clip, and forwards its requests to Audio under
 * an id taken from a process-wide counter. One-shots and the main clip both start as voices of
 * this player, but only the main voice's handle is kept. Play can therefore replace that voice
 * alone, while Stop, Pause and UnPause reach all the sounds by id.
 */
#include "platform/audio/AudioPlayer.h"

#include "platform/audio/Audio.h"
#include "platform/scene/Log.h"

#include <algorithm>
#include <cmath>

namespace rb {
namespace {
int g_nextPlayerId = 1;
} // namespace

AudioPlayer::AudioPlayer(std::string name) : id_(g_nextPlayerId++), name_(std::move(name)) {}

AudioPlayer::~AudioPlayer() { Audio::StopPlayer(id_); }

void AudioPlayer::SetVolume(float volume) {
    volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN -> 0
    Audio::SetPlayerVolume(id_, volume_);
}

// NaN and infinity both fall back to normal speed, so an infinite pitch gives 1, not 4.
void AudioPlayer::SetPitch(float pitch) { pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 4.0f) : 1.0f; }

void AudioPlayer::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Error("audio", "[" + name_ + "] PlayOneShot without a clip");
        return;
    }
    Audio::StartVoice({this, clip, false, true, volumeScale, pitch_});
}

void AudioPlayer::Play() {
    if (!clip_) {
        Log::Debug("audio", "[" + name_ + "] Play without a clip");
        return;
    }
    // Ends the main voice alone, so one-shots already sounding carry on.
    Audio::StopVoice(mainVoice_);
    if (paused_) Audio::PausePlayer(id_, false);
    paused_ = false;
    mainVoice_ = Audio::StartVoice({this, clip_, loop_, false, 1.0f, pitch_});
}

void AudioPlayer::Stop() {
    Audio::StopPlayer(id_);
    mainVoice_ = 0;
    paused_ = false;
}

void AudioPlayer::Pause() {
    Audio::PausePlayer(id_, true);
    paused_ = true;
}

void AudioPlayer::UnPause() {
    Audio::PausePlayer(id_, false);
    paused_ = false;
}

bool AudioPlayer::IsPlaying() const { return Audio::IsPlayerPlaying(id_); }

} // namespace rb
