#pragma once
// The one easing table of the engine. An ease maps the fraction of a tween's
// time (0..1) to the fraction of its way (0 at 0, 1 at 1; Back and Elastic
// leave the 0..1 range in between, Flash jumps between start and end).
//
// `param` tunes the curves that have a knob; 0 means the curve's default:
//   Back     overshoot (1.70158)
//   Elastic  amplitude (1; values below 1 count as 1)
//   Flash    number of flashes (3): the value runs to the end and back again,
//            the dips equally deep (Flash), deepening towards the end
//            (InFlash), shallowing (OutFlash) or deepest midway (InOutFlash).
#include <optional>
#include <string_view>

namespace rb {

enum class Ease : unsigned char {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

inline constexpr int kEaseCount = int(Ease::InOutFlash) + 1;
// What a tween uses when it names no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t, float param = 0);

// Names as scene files spell them: "Linear", "OutBack", "InOutFlash".
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace rb
