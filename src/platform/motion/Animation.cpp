/*
 * Keeps the parsed form of the clip texts in step with the public `clips` field and hands the
 * chosen clip to the AnimationPlayer, which poses the owner. The Play methods refresh the parsed
 * list first, so edited texts take effect at the next play; OnUpdate then only moves the player's
 * clock.
 */
#include "platform/motion/Animation.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"

namespace rb {

void Animation::EnsureParsed() {
    // Clip texts are read again when they changed (set in code after creation).
    if (parsedOnce_ && clips == parsedFrom_) return;
    parsedOnce_ = true;
    parsedFrom_ = clips;
    parsed_ = ParseClips(clips, Owner().Path());
    // Parsing replaced the whole list, so clips added in code are appended again here, after those
    // from text.
    parsed_.insert(parsed_.end(), added_.begin(), added_.end());
}

const std::vector<AnimationClip>& Animation::Clips() {
    EnsureParsed();
    return parsed_;
}

void Animation::AddClip(AnimationClip clip) {
    added_.push_back(clip);
    // Before the first parse `added_` is enough, as EnsureParsed copies it over; appending here
    // too would be needed only later.
    if (parsedOnce_) parsed_.push_back(std::move(clip));
}

void Animation::OnCreate() { EnsureParsed(); }

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

bool Animation::Play() {
    EnsureParsed();
    if (parsed_.empty()) return false;
    player_.Start(Owner(), parsed_.front());
    return true;
}

bool Animation::Play(const std::string& name) {
    EnsureParsed();
    for (const AnimationClip& c : parsed_)
        if (c.name == name) {
            player_.Start(Owner(), c);
            return true;
        }
    const std::string where = Owner().Path();
    Log::Error("animation", "[" + where + "] no clip named '" + name + "'");
    return false;
}

void Animation::Stop() { player_.Stop(); }

bool Animation::IsPlaying(const std::string& name) const {
    // Playing() comes first because Clip() is null when nothing was started or after Stop.
    return player_.Playing() && player_.Clip()->name == name;
}

void Animation::OnUpdate() { player_.Advance(Owner(), useUnscaledTime ? Time::UnscaledDelta() : Time::Delta()); }

} // namespace rb
