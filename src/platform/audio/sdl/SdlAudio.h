#pragma once
// The SDL2_mixer side of the audio engine: opens the device, turns our mono
// float clips into mixer chunks and plays them on channels. Main thread only.
// No SDL types leak out of here. SDL2_mixer is not linked: Open loads it
// (SdlLibrary.h), so runs that never open the device never load it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rb::sdl {

// A sound on a mixer channel; goes stale when the channel plays something else.
struct VoiceHandle {
    int channel = -1;
    uint32_t token = 0;
    bool Valid() const { return channel >= 0; }
};

class SdlAudio {
public:
    // Loads SDL2_mixer, opens SDL's audio subsystem and the mixer at
    // `sampleRate`; null (with *error set) when the library cannot be loaded
    // or there is no usable device.
    static std::unique_ptr<SdlAudio> Open(int sampleRate, std::string* error);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int SampleRate() const { return rate_; }
    std::string DriverName() const;

    // Converts mono samples in [-1, 1] to the device format. Returns a sound id
    // (> 0), or 0 when the chunk could not be made.
    int CreateSound(const std::vector<float>& mono);
    void DestroySound(int sound);  // halts the channels playing it

    VoiceHandle Play(int sound, bool loop, float volume);
    void Stop(VoiceHandle voice);
    void Pause(VoiceHandle voice);
    void Resume(VoiceHandle voice);
    void SetVolume(VoiceHandle voice, float volume);
    bool IsActive(VoiceHandle voice) const;  // playing or paused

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
