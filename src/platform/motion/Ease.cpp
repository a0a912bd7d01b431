/*
 * Computes easing curves and converts between eases and their names. EaseValue settles both ends
 * of the range itself and passes only fractions strictly between 0 and 1 to the curve helpers,
 * which therefore need no range checks. Many Out and InOut forms are the In form mirrored or
 * halved and joined at the middle. The name table is indexed by the enum's value, so the two must
 * keep the same order.
 */
#include "platform/motion/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rb {
namespace {

constexpr float kPi = 3.14159265358979f;
// With this value BackIn dips to about -0.1, a tenth of the way, near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr int kDefaultFlashes = 3;

constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};

float PowIn(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float PowOut(float t, int n) { return 1 - PowIn(1 - t, n); }
// Two half-size curves that meet at 0.5: for n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float PowInOut(float t, int n) {
    return t < 0.5f ? PowIn(2 * t, n) / 2 : 1 - PowIn(2 - 2 * t, n) / 2;
}

// Elastic: a decaying sine whose first (or last) swing is `amplitude` high.
struct Elastic {
    // Members are initialised in this order, and `shift` reads `amplitude`, so amplitude must stay
    // ahead of it.
    float amplitude, period, shift;
    // The shift makes Wave(0) equal -1 for any amplitude, which lets the curves meet their end
    // values exactly in theory; for amplitude 1 it is a quarter of the period. An amplitude below
    // 1 would put asin outside its domain, hence the lower bound.
    Elastic(float param, float periodLength)
        : amplitude(std::max(1.0f, param > 0 ? param : 1.0f)), period(periodLength),
          shift(periodLength / (2 * kPi) * std::asin(1 / amplitude)) {}
    float Wave(float x) const { return amplitude * std::sin((x - shift) * 2 * kPi / period); }
};

float ElasticIn(float t, float param) {
    Elastic e(param, kElasticPeriod);
    return -std::exp2(10 * (t - 1)) * e.Wave(t - 1);
}
float ElasticOut(float t, float param) {
    Elastic e(param, kElasticPeriod);
    return std::exp2(-10 * t) * e.Wave(t) + 1;
}
float ElasticInOut(float t, float param) {
    Elastic e(param, kElasticPeriod * 1.5f);
    float x = 2 * t - 1;
    // Both halves give 0.5 at x = 0, where Wave is -1, so the curve has no jump in the middle.
    if (x < 0) return -0.5f * std::exp2(10 * x) * e.Wave(x);
    return 0.5f * std::exp2(-10 * x) * e.Wave(x) + 1;
}

float BackIn(float t, float s) { return t * t * ((s + 1) * t - s); }
float BackOut(float t, float s) {
    float u = t - 1;
    return 1 + u * u * ((s + 1) * u + s);
}
float BackInOut(float t, float s) {
    s *= 1.525f;
    if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
    }
    float u = 2 * t - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

// Four parabola pieces that touch 1 where they join. Since n is d squared, the first reaches 1 at
// t = 1/d; the next is centred on 1.5/d with its lowest point at 0.75, and 0.25 + 0.75 is 1 again
// at 2/d.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }
float BounceInOut(float t) {
    return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
}

// Rises to 1, then dips and rises again once per further flash; the last
// segment always ends on 1. `depth(k, dips)` says how far dip k goes back.
template <class Depth>
float FlashCurve(float t, float param, Depth depth) {
    // A positive param is rounded to a whole count of at least 1: 2.6 gives 3 flashes and 0.4
    // gives 1.
    int flashes = param > 0 ? std::max(1, int(std::lround(param))) : kDefaultFlashes;
    int dips = flashes - 1;
    // One rise plus a fall and a rise for each dip. Three flashes make five segments: at t = 0.5,
    // x is 2.5, so the curve is halfway up the rise out of dip 0.
    int segments = 2 * flashes - 1;
    float x = t * float(segments);
    int seg = std::min(segments - 1, int(x));
    float u = x - float(seg);
    // With a single flash this is the only segment, so `depth` is not called and its division by
    // `dips` never meets 0.
    if (seg == 0) return u;
    int dip = (seg - 1) / 2;
    float d = depth(dip, dips);
    // Odd segments fall from 1 to 1 - d, even ones climb back.
    return seg % 2 == 1 ? 1 - d * u : 1 - d * (1 - u);
}

} // namespace

float EaseValue(Ease ease, float t, float param) {
    // The ends are fixed here because some formulas miss them: InExpo would give 2^-10 at 0, and
    // OutExpo 1 - 2^-10 at 1.
    if (!(t > 0)) return 0;  // NaN counts as the start
    if (t >= 1) return 1;
    const float overshoot = param != 0 ? param : kBackOvershoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
        case Ease::InQuad: return PowIn(t, 2);
        case Ease::OutQuad: return PowOut(t, 2);
        case Ease::InOutQuad: return PowInOut(t, 2);
        case Ease::InCubic: return PowIn(t, 3);
        case Ease::OutCubic: return PowOut(t, 3);
        case Ease::InOutCubic: return PowInOut(t, 3);
        case Ease::InQuart: return PowIn(t, 4);
        case Ease::OutQuart: return PowOut(t, 4);
        case Ease::InOutQuart: return PowInOut(t, 4);
        case Ease::InQuint: return PowIn(t, 5);
        case Ease::OutQuint: return PowOut(t, 5);
        case Ease::InOutQuint: return PowInOut(t, 5);
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InElastic: return ElasticIn(t, param);
        case Ease::OutElastic: return ElasticOut(t, param);
        case Ease::InOutElastic: return ElasticInOut(t, param);
        case Ease::InBack: return BackIn(t, overshoot);
        case Ease::OutBack: return BackOut(t, overshoot);
        case Ease::InOutBack: return BackInOut(t, overshoot);
        case Ease::InBounce: return BounceIn(t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return BounceInOut(t);
        case Ease::Flash:
            return FlashCurve(t, param, [](int, int) { return 1.0f; });
        case Ease::InFlash:
            // With two dips the depths are 0.5 and 1; OutFlash reverses them.
            return FlashCurve(t, param, [](int k, int dips) { return float(k + 1) / float(dips); });
        case Ease::OutFlash:
            return FlashCurve(t, param, [](int k, int dips) { return float(dips - k) / float(dips); });
        case Ease::InOutFlash:
            return FlashCurve(t, param, [](int k, int dips) {
                // Three dips give depths 0.5, 1 and 0.5; two give 2/3 each.
                return 1 - std::fabs(2 * float(k + 1) / float(dips + 1) - 1);
            });
    }
    // A value outside the enum behaves as Linear, in line with EaseName.
    return t;
}

std::string_view EaseName(Ease ease) {
    int i = int(ease);
    return i >= 0 && i < kEaseCount ? kNames[size_t(i)] : std::string_view("Linear");
}

// The match is exact, including case; an unknown name gives an empty result, leaving the fallback
// to the caller.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Ease(i);
    return std::nullopt;
}

} // namespace rb
