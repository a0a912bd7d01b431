/*
 * Plays one-shot effects and a single loop through two audio sources, and publishes the component
 * through the static `instance`. Every one-shot request ends in PlayEffect, while PlayLoop and
 * StopLoop share the loop source and its clip. A source that isn't set turns the request into
 * silence instead of an error.
 */
#include "core/SoundManager.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"

// The manager created last takes the slot over from an earlier one.
void SoundManager::OnCreate() { instance = this; }

void SoundManager::OnDestroy() {
    // Clears the slot only while it still points here, so destroying an old manager after a new
    // one registered leaves the new one reachable.
    if (instance == this) instance.Reset();
}

void SoundManager::PlayEffect(const std::string& x) {
    if (auto* source = effectSource.Get()) source->PlayOneShot(x);
}

void SoundManager::PlayLoop(const std::string& x) {
    auto* source = loopSource.Get();
    if (!source) return;
    source->clip = x;
    source->Play();
}

void SoundManager::StopLoop() {
    auto* source = loopSource.Get();
    if (!source) return;
    source->Stop();
    // Emptying the clip as well means the source no longer names the loop that was stopped.
    source->clip.clear();
}

void SoundManager::PlayRandom(const std::vector<std::string>& clips) {
    // Without this check an empty list would still be indexed below. With three clips the index
    // drawn is 0, 1 or 2.
    if (clips.empty()) return;
    PlayEffect(clips[size_t(rb::Random::Range(0, int(clips.size())))]);
}

void SoundManager::PlayCherUp() {
    // An empty list has nothing to pick: play only the second clip.
    if (arrayOfCheerUps.empty()) rb::Log::Debug("sound", "[PlayCherUp] no cheer clips in this scene");
    PlayRandom(arrayOfCheerUps);
    PlayEffect(hitPSEffect);
}

void SoundManager::Bind(rb::ComponentTypeBuilder<SoundManager>& type) {
    using S = SoundManager;
    type.Field("effectSource", &S::effectSource)
        .Field("loopSource", &S::loopSource)
        .Field("buttonClick", &S::buttonClick)
        .Field("PlayBtn", &S::PlayBtn)
        .Field("SelectClick", &S::SelectClick)
        .Field("LevelCompletee", &S::LevelCompletee)
        .Field("Wrong", &S::Wrong)
        .Field("CoinCllection", &S::CoinCllection)
        .Field("Right", &S::Right)
        .Field("MergeFruit", &S::MergeFruit)
        .Field("DownPress", &S::DownPress)
        .Field("SelectionClick", &S::SelectionClick)
        .Field("OnFail", &S::OnFail)
        .Field("Baloon", &S::Baloon)
        .Field("bGmUSIC", &S::bGmUSIC)
        .Field("hitPSEffect", &S::hitPSEffect)
        .Field("toggle", &S::toggle)
        .Field("wiper", &S::wiper)
        .Field("spray", &S::spray)
        .Field("water", &S::water)
        .Field("LevelComplete", &S::LevelComplete)
        .Field("EgeBrake", &S::EgeBrake)
        .Field("arrayOfCheerUps", &S::arrayOfCheerUps)
        .Field("LetsPlay", &S::LetsPlay)
        .Method("PlayEffect", &S::PlayEffect)
        .Method("PlayCherUp", &S::PlayCherUp)
        .Method("StopLoop", &S::StopLoop);
}
