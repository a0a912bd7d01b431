#pragma once
// A named pose sequence for the Animation and Animator components, written as
// one line of text (a scene field):
//
//   <name> [loop] [smooth] [when=<bool parameter>] <key> <key> ...
//   key:  <time>:<channel>=<values>[;<channel>=<values>...]
//   pos=x,y[,z]      offset from the object's rest position (UI objects: of
//                    its anchored position)
//   scale=s | x,y[,z]  factor on the rest scale
//   rot=z | x,y,z    degrees added to the rest rotation
//
//   "pulse loop 0:scale=1 0.25:scale=1.2 0.5:scale=1"
//   "wobble smooth 0:rot=0 0.1:rot=-10 0.3:rot=10 0.4:rot=0"
//   "pour when=water 0:rot=0 0.5:rot=-60"
//
// Each channel moves between the keys that name it (linearly, or with
// smoothstep when `smooth`); before its first key it holds the first value,
// after its last the last. The clip lasts until its last key.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rb {

class GameObject;

struct AnimationKey {
    float time = 0;
    std::optional<glm::vec3> position, scale, rotation;
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    bool smooth = false;
    std::string when;  // Animator: played while this bool parameter is true
    std::vector<AnimationKey> keys;

    float Length() const { return keys.empty() ? 0 : keys.back().time; }
    struct Pose {
        std::optional<glm::vec3> position, scale, rotation;
    };
    Pose Sample(float time) const;

    // Null with a reason in `error` when the text does not follow the grammar.
    static std::optional<AnimationClip> Parse(std::string_view text, std::string& error);
};

// Plays one clip (its own copy) on an object at a time, relative to the pose
// the object had when the clip started (less what this player had applied).
class AnimationPlayer {
public:
    void Start(GameObject& object, const AnimationClip& clip);
    // Advances and applies; false once a clip without loop has ended (its
    // last pose stays).
    bool Advance(GameObject& object, float seconds);
    void Stop() { clip_.reset(); }
    const AnimationClip* Clip() const { return clip_ ? &*clip_ : nullptr; }
    bool Playing() const { return clip_.has_value() && !ended_; }
    float Time() const { return time_; }

private:
    void Apply(GameObject& object, const AnimationClip::Pose& pose);

    std::optional<AnimationClip> clip_;
    float time_ = 0;
    bool ended_ = false;
    // The rest pose and what was last applied on top of it.
    glm::vec3 restPosition_{0}, restScale_{1};
    glm::quat restRotation_{1, 0, 0, 0};
    glm::vec3 appliedPosition_{0}, appliedScale_{1};
    glm::quat appliedRotation_{1, 0, 0, 0};
    bool hasRest_ = false;
};

// Parses a component's clip texts; logs each bad one with the object's path.
std::vector<AnimationClip> ParseClips(const std::vector<std::string>& texts, const std::string& context);

} // namespace rb
