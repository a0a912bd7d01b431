#pragma once
// The sound device under the audio engine (SDL2_mixer in platform/audio/sdl):
// turns mono float clips into device sounds and plays them on voices. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rb {

// A sound on a device voice; goes stale when the voice plays something else.
struct VoiceHandle {
    int channel = -1;
    uint32_t token = 0;
    bool Valid() const { return channel >= 0; }
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual int SampleRate() const = 0;
    virtual std::string DriverName() const = 0;
    // Converts mono samples in [-1, 1] to the device format. Returns a sound id
    // (> 0), or 0 when the sound could not be made.
    virtual int CreateSound(const std::vector<float>& mono) = 0;
    virtual void DestroySound(int sound) = 0;  // halts the voices playing it
    virtual VoiceHandle Play(int sound, bool loop, float volume) = 0;
    virtual void Stop(VoiceHandle voice) = 0;
    virtual void Pause(VoiceHandle voice) = 0;
    virtual void Resume(VoiceHandle voice) = 0;
    virtual void SetVolume(VoiceHandle voice, float volume) = 0;
    virtual bool IsActive(VoiceHandle voice) const = 0;  // playing or paused
};

// The mixer device at `sampleRate`; null (with *error set) when the mixer
// library cannot be loaded or there is no usable device.
std::unique_ptr<AudioDevice> CreateMixerDevice(int sampleRate, std::string* error);

} // namespace rb
