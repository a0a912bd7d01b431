#pragma once
// The SDL2_mixer side of the audio engine: opens the device, turns our mono
// float clips into mixer chunks and plays them on channels. Main thread only.
// No SDL types leak out of here. SDL2_mixer is not linked: Open loads it
// (SdlLibrary.h), so runs that never open the device never load it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace rb::sdl {

class SdlAudio final : public AudioDevice {
public:
    // Loads SDL2_mixer, opens SDL's audio subsystem and the mixer at
    // `sampleRate`; null (with *error set) when the library cannot be loaded
    // or there is no usable device.
    static std::unique_ptr<SdlAudio> Open(int sampleRate, std::string* error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int SampleRate() const override { return rate_; }
    std::string DriverName() const override;

    // Converts mono samples in [-1, 1] to the device format. Returns a sound id
    // (> 0), or 0 when the chunk could not be made.
    int CreateSound(const std::vector<float>& mono) override;
    void DestroySound(int sound) override;  // halts the channels playing it

    VoiceHandle Play(int sound, bool loop, float volume) override;
    void Stop(VoiceHandle voice) override;
    void Pause(VoiceHandle voice) override;
    void Resume(VoiceHandle voice) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    bool IsActive(VoiceHandle voice) const override;  // playing or paused

private:
    SdlAudio() = default;
    bool Owns(VoiceHandle voice) const;
    struct Sound;
    int rate_ = 0;
    int channels_ = 2;
    int nextSound_ = 1;
    uint32_t nextToken_ = 1;
    std::vector<uint32_t> tokens_;  // per mixer channel: the token of what we last played there
    std::vector<std::unique_ptr<Sound>> sounds_;
};

} // namespace rb::sdl
