#pragma once
// The one player of sound effects: a one-shot effect player, a loop player
// and the game's named clips (clip names of the synthesised set).
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class SoundManager : public rb::Component {
    RB_COMPONENT(SoundManager)
public:
    static inline rb::Ref<SoundManager> instance;

    rb::Ref<rb::AudioSource> effectSource;
    rb::Ref<rb::AudioSource> loopSource;
    std::string buttonClick = "click";
    std::string PlayBtn = "click";
    std::string SelectClick = "pop";
    std::string LevelCompletee = "success";
    std::string Wrong = "fail";
    std::string CoinCllection = "coin";
    std::string Right = "chime";
    std::string MergeFruit = "chime";
    std::string DownPress = "pop";
    std::string SelectionClick = "click";
    std::string OnFail = "fail";
    std::string Baloon = "pop";
    std::vector<rb::Ref<rb::GameObject>> bGmUSIC;
    std::string hitPSEffect = "chime";
    std::string toggle = "click";
    std::string wiper = "spray";
    std::string spray = "spray";
    std::string water = "water";
    std::vector<std::string> LevelComplete{"cheer", "cheer2", "cheer3"};
    std::string EgeBrake = "egg_crack";
    std::vector<std::string> arrayOfCheerUps;
    std::string LetsPlay = "chime";

    void OnCreate() override;
    void OnDestroy() override;

    void PlayEffect(const std::string& x);
    void PlayLoop(const std::string& x);
    void StopLoop();
    void PlayCherUp();

    static void Bind(rb::ComponentTypeBuilder<SoundManager>& type);

    // One clip of a list, chosen uniformly at random; nothing for an empty list.
    void PlayRandom(const std::vector<std::string>& clips);
};
