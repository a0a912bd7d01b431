/*
 * Chooses one clip from a trigger, bool parameters and a default, and lets the AnimationPlayer run
 * it. Parameter changes go through Choose, which either keeps the current clip or starts another;
 * OnUpdate advances the player and, when a triggered clip ends, clears the trigger and chooses
 * again. Parameters set while the component is inactive are only stored, and OnEnable acts on
 * them.
 */
#include "platform/motion/Animator.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"

namespace rb {

void Animator::EnsureParsed() {
    // Clip texts are read again when they changed (set in code after creation).
    if (parsedOnce_ && clips == parsedFrom_) return;
    parsedOnce_ = true;
    parsedFrom_ = clips;
    parsed_ = ParseClips(clips, Owner().Path());
    parsed_.insert(parsed_.end(), added_.begin(), added_.end());
}

void Animator::AddClip(AnimationClip clip) {
    added_.push_back(clip);
    if (parsedOnce_) parsed_.push_back(std::move(clip));
}

const AnimationClip* Animator::Find(const std::string& name) const {
    for (const AnimationClip& c : parsed_)
        if (c.name == name) return &c;
    return nullptr;
}

// Tries the pending trigger, then the true bools in clip order, then `defaultClip`, then the first
// clip without a condition. If none fits, the player is left as it is.
void Animator::Choose(bool restart) {
    EnsureParsed();
    const AnimationClip* want = nullptr;
    if (!trigger_.empty()) {
        for (const AnimationClip& c : parsed_)
            if (c.when == trigger_) want = &c;
        // A trigger that no clip answers to is dropped, so it cannot take effect later.
        if (!want) trigger_.clear();
    }
    for (size_t i = 0; !want && i < parsed_.size(); ++i)
        if (!parsed_[i].when.empty() && GetBool(parsed_[i].when)) want = &parsed_[i];
    if (!want && !defaultClip.empty()) want = Find(defaultClip);
    for (size_t i = 0; !want && i < parsed_.size(); ++i)
        if (parsed_[i].when.empty()) want = &parsed_[i];
    if (!want) return;
    // Without `restart`, a clip of the same name runs on undisturbed, even if it has already ended
    // and is holding its last pose.
    if (restart || !player_.Clip() || player_.Clip()->name != want->name) player_.Start(Owner(), *want);
}

void Animator::Play(const std::string& name) {
    EnsureParsed();
    if (const AnimationClip* c = Find(name)) {
        player_.Start(Owner(), *c);
        return;
    }
    const std::string where = Owner().Path();
    Log::Error("animation", "[" + where + "] animator has no clip named '" + name + "'");
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools_.find(name);
    // Setting the same value again does nothing, so it can be done every frame without displacing
    // a clip started by Play.
    if (it != bools_.end() && it->second == value) return;
    bools_[name] = value;
    if (IsActiveAndEnabled()) Choose(false);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    trigger_ = name;
    // Restarts even when the triggered clip is already current, so firing twice plays it from the
    // beginning.
    if (IsActiveAndEnabled()) Choose(true);
}

std::string Animator::CurrentClip() const { return player_.Clip() ? player_.Clip()->name : std::string(); }

void Animator::OnCreate() { EnsureParsed(); }

void Animator::OnEnable() { Choose(true); }

void Animator::OnUpdate() {
    const float dt = (useUnscaledTime ? Time::UnscaledDelta() : Time::Delta()) * speed;
    // Advance is also false with no clip or after an ordinary clip has ended, hence the check that
    // the current clip is the triggered one.
    if (!player_.Advance(Owner(), dt) && !trigger_.empty() && player_.Clip() && player_.Clip()->when == trigger_) {
        // Must precede Choose, which would otherwise pick the triggered clip again.
        trigger_.clear();
        Choose(true);
    }
}

} // namespace rb
