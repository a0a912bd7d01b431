#pragma once
// The level world for the clicker and train tests: the controller's cross
// mark, particles and level sprites, a clip of its own for every sound
// effect, and a scene loader that only records the scenes asked for.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LevelWorld.h"

class ClickerWorld : public LevelWorld {
public:
    rb::GameObject* cross = nullptr;        // GameplayHandler.WrongSelectionImag
    rb::ParticleSystem* clickParticle = nullptr;
    rb::ParticleSystem* balloonParticle = nullptr;
    std::vector<std::string> sceneLoads;    // scenes asked for (none is built)

    ClickerWorld() {
        for (const char* clip : kClips)
            if (!rb::Audio::Clip(clip)) rb::Audio::RegisterClip(rb::AudioClip{clip, rb::kClipSampleRate, {0.0f, 0.1f, 0.0f}});
        world.SetSceneLoader([this](const std::string& scene) -> rb::World::SceneBuild {
            sceneLoads.push_back(scene);
            return {};
        });
        sound->DownPress = "t_down";
        sound->SelectClick = "t_select";
        sound->Right = "t_right";
        sound->Wrong = "t_wrong";
        sound->EgeBrake = "t_egg";
        sound->Baloon = "t_balloon";
        sound->water = "t_water";

        cross = Hidden("WrongSelectionImag");
        clickParticle = Particle("ClickPartical");
        balloonParticle = Particle("BaloonPartical");
        gameplay->WrongSelectionImag = cross;
        gameplay->ClickPartical = clickParticle;
        gameplay->BaloonPartical = balloonParticle;
        gameplay->Level6Egs = {rb::Sprite("emoji:🥚"), rb::Sprite("emoji:🐣")};
        gameplay->Level8Sprite = rb::Sprite("emoji:🍌");
        Frames(1);
    }

    static rb::SpriteRenderer* Renderer(rb::GameObject* o) { return o->GetComponent<rb::SpriteRenderer>(); }

    // The clicker clips started, in order, leaving out the press sound (and
    // the controller's own celebration clips).
    static std::vector<std::string> ClipsBesidesPress() {
        std::vector<std::string> out;
        for (const auto& record : rb::Audio::History())
            if (record.clip.rfind("t_", 0) == 0 && record.clip != "t_down") out.push_back(record.clip);
        return out;
    }
    bool Solved() const { return gameplay->LevelSolved(); }
    bool WrongShown() const { return wrongMark->ActiveSelf(); }

private:
    static constexpr const char* kClips[] = {"t_down", "t_select", "t_right", "t_wrong", "t_egg", "t_balloon", "t_water"};

    rb::ParticleSystem* Particle(const std::string& name) {
        auto* p = world.CreateObject(name)->AddComponent<rb::ParticleSystem>();
        p->playOnAwake = false;
        p->Stop(true);  // it played on being added
        return p;
    }
};
