#pragma once
// Sound clips and the named ones the game is born with. No sound files: every
// named clip is synthesised in code (mono, floating point, shaped by
// attack/release envelopes so it starts and ends at rest).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

constexpr int kClipSampleRate = 44100;

struct AudioClip {
    std::string name;
    int sampleRate = kClipSampleRate;
    std::vector<float> samples;  // mono, every sample in [-1, 1]

    double Duration() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

// "click", "pop", "chime", "success", "fail", "coin", "water", "egg_crack",
// "spray", "cheer", "cheer2", "cheer3" and "music" (an ~8 s seamless loop).
const std::vector<std::string_view>& SynthesizedClipNames();

// The named clip, the same samples on every call; empty for an unknown name.
AudioClip SynthesizeClip(std::string_view name, int sampleRate = kClipSampleRate);

// A named clip made a piece at a time, where no thread can make it aside (a
// browser page): each Step does a small share of it (the music, some notes;
// another clip, all at once) and says whether the clip is made. Take gives
// it (finishing it first); the samples are those SynthesizeClip makes.
class ClipInSteps {
public:
    explicit ClipInSteps(std::string_view name, int sampleRate = kClipSampleRate);
    ~ClipInSteps();
    ClipInSteps(const ClipInSteps&) = delete;
    ClipInSteps& operator=(const ClipInSteps&) = delete;
    bool Step();
    AudioClip Take();

private:
    struct Making;
    std::unique_ptr<Making> making_;
    AudioClip clip_;
    bool done_ = false;
};

// A clip as a file: a short header (tag, rate, sample count) and the samples
// as 32-bit floats. The build writes every named clip so (tools/ClipBake.cpp)
// and a start reads them instead of making them again; the synthesis stays
// the source of the samples. Read refuses a file of another layout or length.
bool WriteClipFile(const std::string& path, const AudioClip& clip);
bool ReadClipFile(const std::string& path, std::string_view name, AudioClip& out);

// Plays the clip `pitch` times faster (and higher) by linear interpolation:
// pitch 2 halves its length. Pitch is clamped to [0.1, 4].
AudioClip ResampleClip(const AudioClip& clip, float pitch);

} // namespace rb
