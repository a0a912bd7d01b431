#pragma once
// A small animator: clips (AnimationClip text) with bool parameters choosing
// between them. The clip that plays is the first whose `when` parameter is
// true, else `defaultClip` (or the first clip without a condition); it is
// chosen again whenever a parameter changes, and restarts when the animator
// is enabled. Disabling it freezes the pose where it is. Play(name) plays a
// clip directly until a parameter changes; SetTrigger plays its clip once,
// then the choice returns to the parameters.
#include <map>
#include <string>
#include <vector>

#include "platform/motion/AnimationClip.h"
#include "platform/scene/Component.h"

namespace rb {

class Animator final : public Component {
    RB_COMPONENT(Animator)
public:
    std::vector<std::string> clips;
    std::string defaultClip;
    float speed = 1;
    bool useUnscaledTime = false;

    void Play(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    // The clip playing (or holding its last pose); "" when none.
    std::string CurrentClip() const;
    bool IsPlaying() const { return player_.Playing(); }
    void AddClip(AnimationClip clip);

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void EnsureParsed();
    void Choose(bool restart);
    const AnimationClip* Find(const std::string& name) const;

    std::vector<AnimationClip> parsed_;  // from `clips`, then the added ones
    std::vector<AnimationClip> added_;
    std::vector<std::string> parsedFrom_;
    bool parsedOnce_ = false;
    std::map<std::string, bool> bools_;
    std::string trigger_;
    AnimationPlayer player_;
};

} // namespace rb
