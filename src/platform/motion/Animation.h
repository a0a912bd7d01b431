#pragma once
// The legacy animation component: a list of clips (AnimationClip text, one
// per entry) played by name. With playAutomatically the first clip plays
// whenever the component is enabled. A clip that ends keeps its last pose.
#include <string>
#include <vector>

#include "platform/motion/AnimationClip.h"
#include "platform/scene/Component.h"

namespace rb {

class Animation final : public Component {
    RB_COMPONENT(Animation)
public:
    std::vector<std::string> clips;
    bool playAutomatically = true;
    bool useUnscaledTime = false;

    bool Play();                         // the first clip
    bool Play(const std::string& name);  // false (and a log line) for an unknown name
    void Stop();
    bool IsPlaying() const { return player_.Playing(); }
    bool IsPlaying(const std::string& name) const;
    void AddClip(AnimationClip clip);
    const std::vector<AnimationClip>& Clips();

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void EnsureParsed();
    std::vector<AnimationClip> parsed_;  // from `clips`, then the added ones
    std::vector<AnimationClip> added_;
    std::vector<std::string> parsedFrom_;
    bool parsedOnce_ = false;
    AnimationPlayer player_;
};

} // namespace rb
