/*
 * Builds sound clips from arithmetic instead of recordings: each maker mixes tones and filtered
 * noise into a Synth's buffer of doubles, and Finish turns that buffer into a float clip at a
 * chosen peak. SynthesizeClip picks the maker by name, while ClipInSteps spreads the music, the
 * longest of them, over many short calls. The remaining functions save a clip to a tagged file,
 * load it back with checks, and resample it for another pitch. Each maker owns its Synth and
 * random generator, and the shared tables are only read once built, so clips can be made on
 * different threads.
 */
#include "platform/audio/AudioClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace rb {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// A MIDI note number to its frequency (69 = A4 = 440 Hz).
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Small deterministic generator so every start-up makes the same samples.
class Random {
public:
    // A xorshift state of zero would stay zero for good, so seed 0 is swapped for a fixed non-zero
    // value.
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Dropping the low 8 bits leaves 24, and dividing by 2^24 keeps the result strictly below 1.
    double Uniform() { return (Next() >> 8) * (1.0 / 16777216.0); }        // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Signed() { return Uniform() * 2.0 - 1.0; }

private:
    uint32_t state_;
};

enum class Wave { Sine, Triangle, SoftSquare };

// sin(x) for x in [0, 2*pi): a Taylor series on the folded quarter wave, good
// to a few parts in ten million and several times faster than std::sin.
double FastSin(double x) {
    // The two folds bring x into [-pi/2, pi/2], where the short series is accurate. For 3*pi/2,
    // the first step gives -pi/2, which the others leave alone, and the result is -1. An x outside
    // [0, 2*pi) is not reduced properly, so callers wrap their phases first.
    if (x > kPi) x -= kTwoPi;
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    double x2 = x * x;
    return x * (1 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 - x2 / 39916800)))));
}

// The first odd harmonics of a square wave only: round, never harsh. Built
// from sin x alone (sin 3x and sin 5x are polynomials in it).
double SoftSquareFromSine(double s1) {
    // Uses sin 3x = 3s - 4s^3 and sin 5x = 5s - 20s^3 + 16s^5. At the crest, s = 1, the sum is 1 -
    // 1/3 + 1/5 = 0.867, and the 0.8 brings it to about 0.69.
    double s2 = s1 * s1;
    double s3 = s1 * (3 - 4 * s2);
    double s5 = s1 * (5 - 20 * s2 + 16 * s2 * s2);
    return (s1 + s3 / 3.0 + s5 / 5.0) * 0.8;
}

// `phase` in [0, 2*pi).
double Oscillate(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine: return FastSin(phase);
        case Wave::Triangle: {
            // Starts at -1 for phase 0, peaks at +1 for phase pi and falls back. Unlike the sine
            // it does not begin at zero, so a triangle tone relies on its attack to start without
            // a jump.
            double x = phase / kTwoPi;
            return x < 0.5 ? 4.0 * x - 1.0 : 3.0 - 4.0 * x;
        }
        case Wave::SoftSquare: return SoftSquareFromSine(FastSin(phase));
    }
    return 0.0;
}

// Attack rises along a half cosine, release falls along one: no corners, no
// clicks. (0.5 - 0.5 cos(pi x) is sin^2(pi x / 2).)
double Envelope(double t, double duration, double attack, double release) {
    // The end is exclusive. When attack and release overlap in a short sound both factors apply,
    // so the gain never jumps but may not reach 1.
    if (t < 0 || t >= duration) return 0.0;
    double gain = 1.0;
    if (attack > 0 && t < attack) {
        double s = FastSin(0.5 * kPi * t / attack);
        gain *= s * s;
    }
    double left = duration - t;
    if (release > 0 && left < release) {
        double s = FastSin(0.5 * kPi * left / release);
        gain *= s * s;
    }
    return gain;
}

// The makers fill this by position, so reordering or inserting a field silently changes their
// sounds. Trailing fields left out keep these defaults, and a freqEnd of 0 means a constant pitch.
struct Tone {
    double start = 0;         // seconds
    double duration = 0.2;
    double freq = 440;
    double freqEnd = 0;       // > 0: exponential sweep to this frequency
    double amp = 0.5;
    Wave wave = Wave::Sine;
    double attack = 0.005;
    double release = 0.05;
    double decay = 0;         // exponential decay per second (percussive notes)
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

// Second-order band-pass (constant peak gain), for shaped noise.
class BandPass {
public:
    BandPass(double rate, double centre, double q) {
        // The middle input coefficient of this filter is zero, which is why there is no b1_ and
        // x1_ serves only to feed x2_. As b0_ and b2_ cancel, a constant input dies away to
        // nothing.
        double w = kTwoPi * centre / rate;
        double alpha = std::sin(w) / (2.0 * q);
        double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double Process(double x) {
        double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Also filled by position, in an order that differs from Tone's: the amplitude comes third, then
// the centre and q.
struct Noise {
    double start = 0;
    double duration = 0.05;
    double amp = 0.5;
    double centre = 2000;  // band-pass centre, Hz
    double q = 1.0;
    double attack = 0.002;
    double release = 0.02;
    double decay = 0;
};

// Sounds are added on top of each other in buffer_ without any limit; levels are settled only in
// Finish. The buffer holds at least one sample, which Finish needs when it counts back from the
// end. The random draws all come from one generator, so adding, removing or reordering a random
// sound changes the ones after it.
class Synth {
public:
    Synth(int rate, double seconds, uint32_t seed)
        : rate_(rate), buffer_(size_t(std::max(1.0, seconds * rate)), 0.0), random_(seed) {}

    Random& Rng() { return random_; }

    void Add(const Tone& tone) {
        size_t first = size_t(std::max(0.0, tone.start * rate_));
        size_t count = size_t(tone.duration * rate_);
        if (first >= buffer_.size()) return;
        // A tone running past the buffer is cut there. Its envelope still follows the full
        // duration, so its release may be lost and only the fade in Finish softens the cut.
        count = std::min(count, buffer_.size() - first);
        double step = kTwoPi / rate_;
        // The pitch is multiplied by the same ratio at every sample, so it moves evenly in musical
        // steps. From 760 to 240 Hz over 1000 samples the ratio is (240/760)^(1/1000), about
        // 0.99885.
        double sweep = tone.freqEnd > 0 && count > 0 ? std::pow(tone.freqEnd / tone.freq, 1.0 / count) : 1.0;
        // The per-sample factor for a gain of e^(-decay * t): with a decay of 110, a tone is down
        // to about a third after 10 ms.
        double fade = tone.decay > 0 ? std::exp(-tone.decay / rate_) : 1.0;
        // The phasor yields only a sine. SoftSquare can be computed from that sine, but Triangle
        // needs the phase itself and so takes the slower path.
        bool steady = sweep == 1.0 && tone.vibratoDepth <= 0 && tone.wave != Wave::Triangle;
        // A steady pitch turns a unit phasor instead of evaluating a sine per sample.
        double turnCos = std::cos(step * tone.freq), turnSin = std::sin(step * tone.freq);
        double re = 1.0, im = 0.0;
        double f = tone.freq, decay = 1.0, phase = 0, vibrato = 0;
        for (size_t k = 0; k < count; ++k) {
            double t = double(k) / rate_;
            double gain = tone.amp * decay * Envelope(t, tone.duration, tone.attack, tone.release);
            decay *= fade;
            if (steady) {
                double s1 = im;
                double value = s1;
                if (tone.wave == Wave::SoftSquare) value = SoftSquareFromSine(s1);
                buffer_[first + k] += gain * value;
                // Rotates (re, im) by one sample's angle. The new re is held aside because the
                // line for im still needs the old one.
                double nextRe = re * turnCos - im * turnSin;
                im = im * turnCos + re * turnSin;
                re = nextRe;
                // Rounding makes the length creep away from 1, which would slowly change the
                // loudness, so it is restored every 1024 samples.
                if ((k & 1023) == 1023) {  // keep the phasor on the unit circle
                    double norm = 1.0 / std::sqrt(re * re + im * im);
                    re *= norm;
                    im *= norm;
                }
                continue;
            }
            buffer_[first + k] += gain * Oscillate(tone.wave, phase);
            double freq = f;
            if (tone.vibratoDepth > 0) {
                // The vibrato sways around f, which the sweep moves separately. A depth of 0.01 at
                // 440 Hz swings the pitch by 4.4 Hz either way.
                freq *= 1.0 + tone.vibratoDepth * FastSin(vibrato);
                vibrato += step * tone.vibratoHz;
                if (vibrato >= kTwoPi) vibrato -= kTwoPi;
            }
            phase += step * freq;
            // One subtraction is enough as long as the frequency stays below the sample rate,
            // since each step is then under a full turn. It keeps the phase in the range Oscillate
            // expects.
            if (phase >= kTwoPi) phase -= kTwoPi;
            f *= sweep;
        }
    }

    void Add(const Noise& noise) {
        // The filters are local, so each noise starts from silence and carries no ringing over
        // from the one before.
        BandPass filter(rate_, noise.centre, noise.q), second(rate_, noise.centre, noise.q);  // steeper skirts
        size_t first = size_t(std::max(0.0, noise.start * rate_));
        size_t count = size_t(noise.duration * rate_);
        for (size_t k = 0; k < count && first + k < buffer_.size(); ++k) {
            double t = double(k) / rate_;
            double gain = noise.amp * Envelope(t, noise.duration, noise.attack, noise.release);
            if (noise.decay > 0) gain *= std::exp(-noise.decay * t);
            buffer_[first + k] += gain * second.Process(filter.Process(random_.Signed()));
        }
    }

    // A plucked or bell-like note: a fundamental and a few decaying partials.
    void Bell(double start, double duration, double freq, double amp, double decay) {
        const double ratios[] = {1.0, 2.0, 2.76, 5.4};
        const double amps[] = {1.0, 0.45, 0.22, 0.08};
        for (int i = 0; i < 4; ++i) {
            // Higher partials fade faster, so the note starts bright and ends nearly pure. With a
            // decay of 2.8 the four partials use 2.8, 4.48, 6.16 and 7.84.
            Add(Tone{start, duration, freq * ratios[i], 0, amp * amps[i], Wave::Sine, 0.003, 0.12,
                     decay * (1.0 + 0.6 * i)});
        }
    }

    // Tiny high blips scattered over [from, to).
    void Sparkles(int count, double from, double to, double amp) {
        for (int i = 0; i < count; ++i) {
            double start = random_.Range(from, to);
            double freq = random_.Range(2400, 5200);
            // Values in braces are evaluated left to right, so the length is always drawn before
            // the loudness. Parentheses would not promise that order, and the samples could then
            // differ between builds.
            Add(Tone{start, random_.Range(0.04, 0.09), freq, 0, amp * random_.Range(0.5, 1.0), Wave::Sine,
                     0.002, 0.03, 45});
        }
    }

    // Scales to the peak, fades the very ends, and clamps into [-1, 1].
    double Highest() const {
        // The largest magnitude, whatever its sign. It is meaningful only once every sound is in;
        // a silent buffer gives 0.
        double highest = 0;
        for (double s : buffer_) highest = std::max(highest, std::fabs(s));
        return highest;
    }

    AudioClip Finish(std::string_view name, double peak) { return Finish(name, peak, Highest()); }

    // The clip scaled so that its `highest` sample reaches `peak`.
    AudioClip Finish(std::string_view name, double peak, double highest) {
        // A silent buffer stays silent rather than dividing by zero.
        double scale = highest > 0 ? peak / highest : 0.0;
        size_t fadeIn = size_t(0.002 * rate_);
        size_t fadeOut = size_t(0.008 * rate_);
        AudioClip clip;
        clip.name = std::string(name);
        clip.sampleRate = rate_;
        clip.samples.resize(buffer_.size());
        for (size_t i = 0; i < buffer_.size(); ++i) {
            double gain = scale;
            // The first and last samples become exactly 0, so a clip starts, stops and loops
            // without a jump. At 8000 samples a second the fades take 16 and 64 samples.
            if (i < fadeIn) gain *= double(i) / fadeIn;
            size_t fromEnd = buffer_.size() - 1 - i;
            if (fromEnd < fadeOut) gain *= double(fromEnd) / fadeOut;
            clip.samples[i] = float(std::clamp(buffer_[i] * gain, -1.0, 1.0));
        }
        return clip;
    }

private:
    int rate_;
    std::vector<double> buffer_;
    Random random_;
};

// As Finish rescales the whole mix, the amplitudes here and in the other makers set only the
// balance between layers; the last argument of Finish sets the clip's loudness.
AudioClip MakeClick(int rate) {
    Synth s(rate, 0.05, 11);
    s.Add(Tone{0, 0.035, 1800, 0, 0.8, Wave::Sine, 0.001, 0.01, 110});
    s.Add(Tone{0, 0.02, 3300, 0, 0.25, Wave::Sine, 0.001, 0.008, 200});
    s.Add(Noise{0, 0.012, 0.4, 4200, 1.2, 0.001, 0.006, 150});
    return s.Finish("click", 0.7);
}

AudioClip MakePop(int rate) {
    Synth s(rate, 0.13, 12);
    // The fall from 760 to 240 Hz within a tenth of a second makes the pop; the short noise gives
    // it an edge.
    s.Add(Tone{0, 0.1, 760, 240, 0.9, Wave::Sine, 0.002, 0.03, 25});
    s.Add(Noise{0, 0.015, 0.25, 1800, 1.0, 0.001, 0.008, 120});
    return s.Finish("pop", 0.8);
}

AudioClip MakeChime(int rate) {
    Synth s(rate, 1.5, 13);
    s.Bell(0.0, 1.4, Note(84), 0.6, 2.8);   // C6
    s.Bell(0.12, 1.3, Note(91), 0.35, 3.2); // G6
    return s.Finish("chime", 0.6);
}

AudioClip MakeSuccess(int rate) {
    Synth s(rate, 1.05, 14);
    const int run[] = {72, 76, 79};  // C5 E5 G5
    // Notes start 0.1 s apart but last 0.2 s, so each overlaps the next. The octave above is mixed
    // in quietly and dies sooner.
    for (int i = 0; i < 3; ++i) {
        s.Add(Tone{0.1 * i, 0.2, Note(run[i]), 0, 0.5, Wave::Triangle, 0.004, 0.06, 5});
        s.Add(Tone{0.1 * i, 0.2, Note(run[i] + 12), 0, 0.15, Wave::Sine, 0.004, 0.06, 7});
    }
    // The held C6 enters at 0.3 s, where a fourth note of the run would fall, and ends at 1.02 s,
    // inside the 1.05 s buffer.
    s.Add(Tone{0.3, 0.72, Note(84), 0, 0.55, Wave::Triangle, 0.006, 0.25, 2.5, 5.5, 0.004});
    s.Bell(0.3, 0.72, Note(84), 0.3, 3.0);
    s.Add(Tone{0.3, 0.72, Note(76), 0, 0.18, Wave::Sine, 0.02, 0.3, 2.0});
    return s.Finish("success", 0.7);
}

AudioClip MakeFail(int rate) {
    Synth s(rate, 0.62, 15);
    s.Add(Tone{0.0, 0.22, Note(63), 0, 0.5, Wave::SoftSquare, 0.01, 0.06, 1.5, 6.0, 0.01});
    // The second note slides down a semitone, from note 58 to 57, while its vibrato goes on.
    s.Add(Tone{0.24, 0.38, Note(58), Note(57), 0.5, Wave::SoftSquare, 0.01, 0.15, 1.5, 6.0, 0.012});
    return s.Finish("fail", 0.35);
}

AudioClip MakeCoin(int rate) {
    Synth s(rate, 0.46, 16);
    s.Add(Tone{0.0, 0.075, Note(83), 0, 0.5, Wave::SoftSquare, 0.002, 0.01, 0});   // B5
    // Starts 5 ms before the first note ends, so the release of one and the attack of the other
    // leave no gap.
    s.Add(Tone{0.07, 0.38, Note(88), 0, 0.5, Wave::SoftSquare, 0.002, 0.12, 5.5}); // E6
    return s.Finish("coin", 0.45);
}

AudioClip MakeWater(int rate) {
    Synth s(rate, 1.3, 17);
    s.Add(Noise{0, 1.3, 0.3, 700, 0.7, 0.12, 0.4, 0.5});
    s.Add(Noise{0, 1.3, 0.12, 2400, 1.2, 0.08, 0.4, 0.8});
    for (int i = 0; i < 18; ++i) {  // bubbles: short sines that rise as they close
        // Start, pitch and length are drawn in separate statements to fix their order. The latest
        // bubble ends before 1.1 + 0.075 = 1.175 s, well inside the 1.3 s buffer.
        double start = s.Rng().Range(0.0, 1.1);
        double freq = s.Rng().Range(320, 900);
        double length = s.Rng().Range(0.04, 0.075);
        s.Add(Tone{start, length, freq, freq * 1.8, s.Rng().Range(0.25, 0.55), Wave::Sine, 0.003, 0.02, 35});
    }
    return s.Finish("water", 0.6);
}

AudioClip MakeEggCrack(int rate) {
    Synth s(rate, 0.42, 18);
    s.Add(Tone{0, 0.06, 160, 110, 0.5, Wave::Sine, 0.002, 0.03, 40});
    const double cracks[] = {0.0, 0.055, 0.14};
    for (double at : cracks) {
        s.Add(Noise{at, s.Rng().Range(0.03, 0.05), 0.9, s.Rng().Range(2000, 3200), 1.5, 0.001, 0.015, 70});
    }
    // Small crumbs after the three main cracks. The last ends before 0.36 + 0.012 = 0.372 s, so
    // none is cut by the 0.42 s buffer.
    for (int i = 0; i < 6; ++i) {
        s.Add(Noise{s.Rng().Range(0.18, 0.36), 0.012, 0.3, s.Rng().Range(3000, 5000), 2.0, 0.001, 0.006, 120});
    }
    return s.Finish("egg_crack", 0.8);
}

AudioClip MakeSpray(int rate) {
    Synth s(rate, 0.95, 19);
    s.Add(Noise{0, 0.9, 0.25, 6500, 0.6, 0.02, 0.45, 1.5});
    s.Sparkles(26, 0.0, 0.75, 0.45);
    return s.Finish("spray", 0.6);
}

AudioClip MakeCheer(int rate) {
    Synth s(rate, 1.25, 20);
    const int run[] = {67, 72, 76};  // G4 C5 E5, then a held G5
    for (int i = 0; i < 3; ++i) {
        s.Add(Tone{0.09 * i, 0.12, Note(run[i]), 0, 0.45, Wave::Triangle, 0.004, 0.04, 4});
    }
    s.Add(Tone{0.27, 0.9, Note(79), 0, 0.5, Wave::Triangle, 0.01, 0.35, 1.8, 5.5, 0.006});
    s.Add(Tone{0.27, 0.9, Note(72), 0, 0.22, Wave::SoftSquare, 0.02, 0.35, 2.0});
    s.Sparkles(12, 0.3, 0.95, 0.25);
    return s.Finish("cheer", 0.7);
}

AudioClip MakeCheer2(int rate) {
    Synth s(rate, 1.15, 21);
    const int run[] = {72, 74, 76, 79, 81, 84};  // pentatonic climb
    // The sixth bell starts at 0.3 s and rings until 0.55 s, so the run is still sounding when the
    // chord enters at 0.38 s.
    for (int i = 0; i < 6; ++i) s.Bell(0.06 * i, 0.25, Note(run[i]), 0.35, 6);
    for (int note : {72, 76, 79}) {
        s.Add(Tone{0.38, 0.75, Note(note), 0, 0.25, Wave::Triangle, 0.015, 0.3, 2.2});
    }
    s.Sparkles(10, 0.4, 0.9, 0.2);
    return s.Finish("cheer2", 0.7);
}

AudioClip MakeCheer3(int rate) {
    Synth s(rate, 1.3, 22);
    s.Add(Tone{0.0, 0.09, Note(79), 0, 0.45, Wave::Triangle, 0.003, 0.03, 3});  // grace note
    for (int note : {77, 81, 84}) {                                              // F A C, "ta-da"
        s.Add(Tone{0.1, 1.15, Note(note), 0, 0.3, Wave::Triangle, 0.008, 0.4, 1.6, 5.0, 0.005});
        s.Bell(0.1, 1.1, Note(note), 0.12, 3);
    }
    s.Sparkles(14, 0.15, 1.0, 0.2);
    return s.Finish("cheer3", 0.7);
}

// Four bars at 120 beats a minute (C, Am, F, G): a soft pad, a plucked bass
// and a bell melody. Every note ends inside the loop, so it repeats seamlessly.
// The music's notes, in the order they are added (each step adds a few).
constexpr double kMusicBeat = 0.5;
constexpr double kMusicBar = 4 * kMusicBeat;
constexpr uint32_t kMusicSeed = 23;

// Gives the tune as a list of small jobs, so MakeMusic can run them at once and ClipInSteps one
// per call, with the same samples from both. There are 42: in each bar three pad notes, two bass
// notes, and one job for each melody note that is not a rest.
std::vector<std::function<void(Synth&)>> MusicSteps() {
    static const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    static const int bass[4] = {36, 33, 29, 31};
    // One row per bar, eight half-beat slots, 0 for a rest. The last slot of the last bar has to
    // stay a rest: a bell there would start at 7.75 s and ring to 8.2 s, past the 8 s loop, and be
    // cut off.
    static const int melody[4][8] = {
        {76, 0, 79, 81, 79, 0, 76, 74},
        {72, 0, 76, 0, 81, 79, 76, 0},
        {77, 0, 81, 84, 81, 0, 77, 76},
        {74, 0, 79, 0, 83, 81, 79, 0},
    };
    std::vector<std::function<void(Synth&)>> steps;
    for (int b = 0; b < 4; ++b) {
        const double at = b * kMusicBar;
        for (int note : chords[b]) {
            // Captures by value, because these jobs run after the loop variables are gone. The
            // Synth is passed in at each call, so the list is tied to no particular one.
            steps.push_back([at, note](Synth& s) {
                s.Add(Tone{at, kMusicBar, Note(note), 0, 0.11, Wave::Sine, 0.35, 0.45});
                s.Add(Tone{at, kMusicBar, Note(note + 12), 0, 0.03, Wave::Triangle, 0.4, 0.5});
            });
        }
        for (int beatIndex : {0, 2}) {
            steps.push_back([at, beatIndex, note = bass[b]](Synth& s) {
                s.Add(Tone{at + beatIndex * kMusicBeat, 0.9, Note(note), 0, 0.35, Wave::Triangle, 0.005, 0.2, 3});
            });
        }
        for (int step = 0; step < 8; ++step) {
            if (melody[b][step] == 0) continue;
            steps.push_back([at, step, note = melody[b][step]](Synth& s) {
                s.Bell(at + step * kMusicBeat / 2, 0.45, Note(note), 0.18, 5);
            });
        }
    }
    return steps;
}

AudioClip MakeMusic(int rate) {
    Synth s(rate, 4 * kMusicBar, kMusicSeed);
    // The peak of 0.5 below is repeated in ClipInSteps::Step; the two must stay equal for both
    // routes to give the same clip.
    for (const auto& step : MusicSteps()) step(s);
    return s.Finish("music", 0.5);
}

using Maker = AudioClip (*)(int);

const std::map<std::string_view, Maker>& Makers() {
    // Never destroyed: the clip worker may still be making one at exit.
    static const auto* makers = new std::map<std::string_view, Maker>{
        {"click", MakeClick},     {"pop", MakePop},         {"chime", MakeChime},
        {"success", MakeSuccess}, {"fail", MakeFail},       {"coin", MakeCoin},
        {"water", MakeWater},     {"egg_crack", MakeEggCrack}, {"spray", MakeSpray},
        {"cheer", MakeCheer},     {"cheer2", MakeCheer2},   {"cheer3", MakeCheer3},
        {"music", MakeMusic},
    };
    return *makers;
}

} // namespace

// Must list the same names as Makers. A name found only here would yield a clip without samples.
const std::vector<std::string_view>& SynthesizedClipNames() {
    static const auto* names = new std::vector<std::string_view>{"click",  "pop",    "chime",     "success", "fail",
                                                                 "coin",   "water",  "egg_crack", "spray",
                                                                 "cheer",  "cheer2", "cheer3",    "music"};
    return *names;
}

// An unknown name or a rate under 8000 gives a clip with that name and no samples, so callers
// detect failure by checking for empty samples.
AudioClip SynthesizeClip(std::string_view name, int sampleRate) {
    auto it = Makers().find(name);
    if (it == Makers().end() || sampleRate < 8000) return AudioClip{std::string(name), sampleRate, {}};
    return it->second(sampleRate);
}

namespace {
constexpr char kClipFileTag[8] = {'R', 'B', 'C', 'L', 'I', 'P', '1', '\0'};
constexpr uint32_t kClipFileLimit = 64u << 20;  // samples; no clip comes near it

// Written as raw memory: 16 bytes, followed by the samples as floats, all in the machine's own
// byte order. Changing the layout makes existing files unreadable, so the tag should change with
// it.
struct ClipFileHeader {
    char tag[8];
    int32_t sampleRate;
    uint32_t count;
};
} // namespace

bool WriteClipFile(const std::string& path, const AudioClip& clip) {
    std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    ClipFileHeader header{};
    std::memcpy(header.tag, kClipFileTag, sizeof header.tag);
    header.sampleRate = clip.sampleRate;
    header.count = uint32_t(clip.samples.size());
    bool ok = std::fwrite(&header, sizeof header, 1, f) == 1 &&
              std::fwrite(clip.samples.data(), sizeof(float), clip.samples.size(), f) == clip.samples.size();
    // The close comes first in the expression so that it happens even after a failed write. Its
    // result counts too, since buffered data may reach the disk only then.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(part.c_str(), path.c_str()) == 0;  // never a half-written file under the name
    if (!ok) std::remove(part.c_str());
    return ok;
}

// Leaves `out` untouched unless the whole file is accepted. The name comes from the caller, as the
// file does not store one.
bool ReadClipFile(const std::string& path, std::string_view name, AudioClip& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    ClipFileHeader header{};
    // The count is checked before any memory is reserved for it, so a damaged header cannot ask
    // for a huge buffer. A count of zero is refused as well.
    bool ok = std::fread(&header, sizeof header, 1, f) == 1 &&
              std::memcmp(header.tag, kClipFileTag, sizeof header.tag) == 0 && header.sampleRate >= 8000 &&
              header.count > 0 && header.count <= kClipFileLimit;
    std::vector<float> samples;
    if (ok) {
        samples.resize(header.count);
        // The file must end right after the last sample; leftover bytes mean the count and the
        // contents disagree.
        ok = std::fread(samples.data(), sizeof(float), samples.size(), f) == samples.size() &&
             std::fgetc(f) == EOF;
    }
    std::fclose(f);
    if (!ok) return false;
    // The finite test is needed because std::clamp lets a NaN through.
    for (float& v : samples) v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    out.name = std::string(name);
    out.sampleRate = header.sampleRate;
    out.samples = std::move(samples);
    return true;
}

// Changes pitch by stepping through the input at `pitch` samples per output sample while keeping
// the sample rate, so a higher pitch also plays shorter. Zero and negative pitches act as 0.1.
AudioClip ResampleClip(const AudioClip& clip, float pitch) {
    double p = std::clamp(double(pitch), 0.1, 4.0);
    AudioClip out{clip.name, clip.sampleRate, {}};
    const std::vector<float>& in = clip.samples;
    if (in.empty()) return out;
    // Counts the steps that fit between the first and last sample, plus the first. Five samples at
    // pitch 2 give 4 / 2 + 1 = 3, read at 0, 2 and 4; three samples at pitch 0.5 give 5.
    size_t count = size_t(double(in.size() - 1) / p) + 1;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        double x = double(i) * p;
        size_t index = std::min(size_t(x), in.size() - 1);
        double frac = x - double(index);
        // At the last sample there is no neighbour, so it is blended with itself.
        float next = in[std::min(index + 1, in.size() - 1)];
        out.samples[i] = float(in[index] + (next - in[index]) * frac);
    }
    return out;
}

// The unfinished music: the same length, seed and jobs as MakeMusic, plus how far it has got. The
// -1 in `highest` means not measured yet, as a real measurement is never negative.
struct ClipInSteps::Making {
    explicit Making(int rate) : synth(rate, 4 * kMusicBar, kMusicSeed), steps(MusicSteps()) {}
    Synth synth;
    std::vector<std::function<void(Synth&)>> steps;
    size_t next = 0;
    double highest = -1;  // the loudest sample, once every note is in
};

// Only the music is spread out. Any other name, or a rate too low, is settled here in one go,
// possibly as an empty clip, and Step then returns true at once.
ClipInSteps::ClipInSteps(std::string_view name, int sampleRate) {
    if (name == "music" && sampleRate >= 8000) {
        making_ = std::make_unique<Making>(sampleRate);
    } else {
        clip_ = SynthesizeClip(name, sampleRate);
        done_ = true;
    }
}

// Defined here because destroying making_ needs the full definition of Making.
ClipInSteps::~ClipInSteps() = default;

// Does one piece of work per call and returns true once the clip is ready. For the music that is
// 42 calls adding notes, one measuring the peak, and a 44th that builds the clip. Later calls
// return early and never touch making_, which is empty by then.
bool ClipInSteps::Step() {
    if (done_) return true;
    if (making_->next < making_->steps.size()) {
        making_->steps[making_->next++](making_->synth);
        return false;
    }
    if (making_->highest < 0) {
        making_->highest = making_->synth.Highest();
        return false;
    }
    clip_ = making_->synth.Finish("music", 0.5, making_->highest);
    making_.reset();
    done_ = true;
    return true;
}

// Does whatever work is left before returning, so it may take long if called early. The clip is
// moved out, so take it only once.
AudioClip ClipInSteps::Take() {
    while (!Step()) {
    }
    return std::move(clip_);
}

} // namespace rb
