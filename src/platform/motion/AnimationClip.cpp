/*
 * Turns one line of clip text into keys, samples those keys at a time, and puts the sampled pose
 * on an object relative to where it rested. Parse splits the text at whitespace and refuses keys
 * that go back in time, which the sampling relies on. AnimationPlayer::Start works out the rest
 * pose and copies the clip; Advance then moves the clock, and both hand a sampled pose to Apply.
 * Apply records what it put on top of the rest pose, so that the next Start can take it off again.
 * Channels without keys are left empty on the way and never written.
 */
#include "platform/motion/AnimationClip.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace rb {
namespace {

// Succeeds only when strtof used up the whole text, so "1.5x" fails although 1.5 was read. The
// copy is needed because a string_view need not end in a NUL.
bool ParseFloat(std::string_view s, float& out) {
    const std::string text(s);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// Reads one to three comma-separated numbers; axes not given keep `fill`. With fill 1, "2,3" gives
// (2, 3, 1), and with `uniform` a lone "1.2" gives (1.2, 1.2, 1.2).
bool ParseVector(std::string_view s, glm::vec3& out, float fill, bool uniform) {
    float v[3] = {fill, fill, fill};
    int n = 0;
    while (!s.empty()) {
        if (n == 3) return false;
        const size_t comma = s.find(',');
        if (!ParseFloat(s.substr(0, comma), v[n++])) return false;
        s = comma == std::string_view::npos ? std::string_view{} : s.substr(comma + 1);
    }
    if (n == 0) return false;
    if (n == 1 && uniform) v[1] = v[2] = v[0];
    out = {v[0], v[1], v[2]};
    return true;
}

// Smoothstep starts and stops gently: t = 0.25 gives 0.0625 * 2.5 = 0.156.
float Ease(float t, bool smooth) { return smooth ? t * t * (3 - 2 * t) : t; }

template <class Get>
std::optional<glm::vec3> SampleChannel(const std::vector<AnimationKey>& keys, float time, bool smooth, Get get) {
    const AnimationKey* before = nullptr;
    const AnimationKey* after = nullptr;
    for (const AnimationKey& k : keys) {
        if (!get(k)) continue;
        if (k.time <= time) before = &k;
        else if (!after) after = &k;
    }
    if (!before && !after) return std::nullopt;
    if (!before) return *get(*after);
    if (!after) return *get(*before);
    const float span = after->time - before->time;
    const float t = span > 0 ? Ease((time - before->time) / span, smooth) : 1;
    return *get(*before) + (*get(*after) - *get(*before)) * t;
}

} // namespace

// The first word is the name; flags and keys may then come in any order, as long as the keys' own
// times do not decrease.
std::optional<AnimationClip> AnimationClip::Parse(std::string_view text, std::string& error) {
    std::istringstream in{std::string(text)};
    AnimationClip clip;
    std::string token;
    if (!(in >> clip.name)) {
        error = "empty clip";
        return std::nullopt;
    }
    while (in >> token) {
        if (token == "loop") { clip.loop = true; continue; }
        if (token == "smooth") { clip.smooth = true; continue; }
        if (token.rfind("when=", 0) == 0) { clip.when = token.substr(5); continue; }
        const size_t colon = token.find(':');
        AnimationKey key;
        // The missing colon is tested first, so that the number is only cut out when there is one.
        if (colon == std::string::npos || !ParseFloat(std::string_view(token).substr(0, colon), key.time) || key.time < 0) {
            error = "'" + token + "' is not a key (expected <time>:<channel>=<values>)";
            return std::nullopt;
        }
        std::string_view rest = std::string_view(token).substr(colon + 1);
        // One token can set several channels at the same time. A token such as "0.5:" sets none,
        // but still counts as a key and so can lengthen the clip.
        while (!rest.empty()) {
            const size_t semi = rest.find(';');
            const std::string_view part = rest.substr(0, semi);
            const size_t eq = part.find('=');
            const std::string_view channel = part.substr(0, eq);
            const std::string_view values = eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1);
            glm::vec3 v{0};
            bool ok = false;
            if (eq != std::string_view::npos && channel == "pos") {
                ok = ParseVector(values, v, 0, false);
                key.position = v;
            } else if (eq != std::string_view::npos && channel == "scale") {
                ok = ParseVector(values, v, 1, true);
                key.scale = v;
            } else if (eq != std::string_view::npos && channel == "rot") {
                ok = ParseVector(values, v, 0, false);
                // ParseVector puts a lone number in x, so it is moved: "rot=-60" becomes (0, 0,
                // -60).
                if (ok && values.find(',') == std::string_view::npos) v = {0, 0, v.x};  // one angle: about z
                key.rotation = v;
            }
            if (!ok) {
                const std::string bad(part);
                error = "'" + bad + "' is not a channel (pos=x,y[,z] / scale=s|x,y[,z] / rot=z|x,y,z)";
                return std::nullopt;
            }
            rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
        }
        // Equal times pass: two keys at 0.2 s make the channel jump there, since sampling takes
        // the later one.
        if (!clip.keys.empty() && key.time < clip.keys.back().time) {
            error = "key times must not go back (" + token + ")";
            return std::nullopt;
        }
        clip.keys.push_back(key);
    }
    if (clip.keys.empty()) {
        error = "clip '" + clip.name + "' has no keys";
        return std::nullopt;
    }
    return clip;
}

AnimationClip::Pose AnimationClip::Sample(float time) const {
    Pose pose;
    pose.position = SampleChannel(keys, time, smooth, [](const AnimationKey& k) { return k.position; });
    pose.scale = SampleChannel(keys, time, smooth, [](const AnimationKey& k) { return k.scale; });
    pose.rotation = SampleChannel(keys, time, smooth, [](const AnimationKey& k) { return k.rotation; });
    return pose;
}

void AnimationPlayer::Start(GameObject& o, const AnimationClip& clip) {
    // The rest pose is the present one without what we applied before, so a
    // replay (or an interrupted clip) never drifts, and moves made by others
    // in between are kept.
    const glm::vec3 position = o.HasRect() ? glm::vec3(std::as_const(o).Rect()->anchoredPosition, 0) : o.LocalPosition();
    // With 8 applied and the object now at 113, the rest position becomes 105, which keeps a move
    // of 5 made by other code.
    restPosition_ = position - (hasRest_ ? appliedPosition_ : glm::vec3(0));
    const glm::vec3 scale = o.LocalScale();
    const glm::vec3 applied = hasRest_ ? appliedScale_ : glm::vec3(1);
    // Scale is a factor, so it is divided out. A factor of zero cannot be, and that axis takes the
    // present scale as it stands.
    restScale_ = {applied.x != 0 ? scale.x / applied.x : scale.x, applied.y != 0 ? scale.y / applied.y : scale.y,
                  applied.z != 0 ? scale.z / applied.z : scale.z};
    // Apply multiplies the clip's rotation on the right of the rest rotation, so its inverse must
    // go on the right too.
    restRotation_ = o.LocalRotation() * glm::inverse(hasRest_ ? appliedRotation_ : glm::quat(1, 0, 0, 0));
    appliedPosition_ = glm::vec3(0);
    appliedScale_ = glm::vec3(1);
    appliedRotation_ = glm::quat(1, 0, 0, 0);
    hasRest_ = true;
    clip_ = clip;
    time_ = 0;
    ended_ = false;
    // Shows the first pose at once instead of waiting for the next Advance.
    Apply(o, clip.Sample(0));
}

// The call that reaches the end still applies the last pose, but already returns false.
bool AnimationPlayer::Advance(GameObject& o, float seconds) {
    if (!clip_ || ended_) return false;
    time_ += seconds;
    const float length = clip_->Length();
    // Keeps the overshoot, so loops do not lose time: 1.3 s into a 0.5 s clip becomes 0.3 s. A
    // looping clip of zero length ends like any other, as it could not be wrapped.
    if (clip_->loop && length > 0) {
        while (time_ > length) time_ -= length;
    } else if (time_ >= length) {
        time_ = length;
        ended_ = true;
    }
    Apply(o, clip_->Sample(time_));
    return !ended_;
}

void AnimationPlayer::Apply(GameObject& o, const AnimationClip::Pose& pose) {
    if (pose.position) {
        appliedPosition_ = *pose.position;
        const glm::vec3 p = restPosition_ + *pose.position;
        // A rect takes only x and y; a z offset in the clip has no effect on it.
        if (RectTransform* rt = o.Rect()) rt->anchoredPosition = glm::vec2(p);
        else o.SetLocalPosition(p);
    }
    if (pose.scale) {
        appliedScale_ = *pose.scale;
        o.SetLocalScale(restScale_ * *pose.scale);
    }
    if (pose.rotation) {
        appliedRotation_ = glm::quat(glm::radians(*pose.rotation));
        o.SetLocalRotation(restRotation_ * appliedRotation_);
    }
}

// Good clips keep their order, but a bad text leaves no gap, so an index into the result may be
// lower than the one logged.
std::vector<AnimationClip> ParseClips(const std::vector<std::string>& texts, const std::string& context) {
    std::vector<AnimationClip> clips;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string error;
        if (auto clip = AnimationClip::Parse(texts[i], error)) clips.push_back(std::move(*clip));
        else Log::Error("animation", "[" + context + "] clips/" + std::to_string(i) + ": " + error);
    }
    return clips;
}

} // namespace rb
