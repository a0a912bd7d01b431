#include "core/SoundManager.h"

#include "platform/scene/Log.h"
#include "platform/scene/Random.h"

void SoundManager::OnCreate() { instance = this; }

void SoundManager::OnDestroy() {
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
    source->clip.clear();
}

void SoundManager::PlayRandom(const std::vector<std::string>& clips) {
    if (clips.empty()) return;
    PlayEffect(clips[size_t(rb::Random::Range(0, int(clips.size())))]);
}

void SoundManager::PlayCherUp() {
    // An empty list has nothing to pick: play only the second clip.
    if (arrayOfCheerUps.empty()) rb::Log::Debug("sound", "[PlayCherUp] no cheer clips in this scene");
    PlayRandom(arrayOfCheerUps);
    PlayEffect(hitPSEffect);
}
