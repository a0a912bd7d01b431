#pragma once
// A small world for the clicker and train tests: physics, tweens, the pointer
// dispatch, a main camera (100 px per world unit, world (0, 0) at screen
// (360, 640)), a gameplay controller that takes the reports (its level choice
// switched off) with its marks and particles, the sound player with a clip of
// its own for every effect, and the scripted hands. Input goes through the
// engine's scripted feed, never through the components' hooks.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/ClickBlocker.h"
#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "navigation/SoundManager.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/InputPlayback.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/PointerDispatch.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/World.h"

class ClickerWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    rb::World world;
    rb::Physics2D physics{world};
    rb::Tweens tweens;
    rb::PointerDispatch dispatch{world};
    rb::InputPlayback hands;

    GameplayHandler* gameplay = nullptr;
    rb::GameObject* wrongScreen = nullptr;  // GameplayHandler.WrongSelection
    rb::GameObject* tick = nullptr;         // GameplayHandler.TickImag
    rb::GameObject* cross = nullptr;        // GameplayHandler.WrongSelectionImag
    rb::GameObject* blocker = nullptr;      // GameplayHandler.ClickBlocker
    rb::ParticleSystem* clickParticle = nullptr;
    rb::ParticleSystem* balloonParticle = nullptr;
    std::vector<std::string> sceneLoads;    // scenes asked for (none is built)

    ClickerWorld() {
        rb::Input::Reset();
        rb::Audio::Init(true);
        for (const char* clip : kClips)
            if (!rb::Audio::Clip(clip)) rb::Audio::RegisterClip(rb::AudioClip{clip, rb::kClipSampleRate, {0.0f, 0.1f, 0.0f}});
        rb::Audio::ClearHistory();
        ResetRunState();
        world.AddSystem(&tweens);
        world.SetSceneLoader([this](const std::string& scene) -> rb::World::SceneBuild {
            sceneLoads.push_back(scene);
            return {};
        });

        auto* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<rb::Camera>()->orthographicSize = 6.4f;

        auto* soundObject = world.CreateObject("SoundManager");
        auto* sound = soundObject->AddComponent<SoundManager>();
        sound->effectSource = soundObject->AddComponent<rb::AudioSource>();
        sound->DownPress = "t_down";
        sound->SelectClick = "t_select";
        sound->Right = "t_right";
        sound->Wrong = "t_wrong";
        sound->EgeBrake = "t_egg";
        sound->Baloon = "t_balloon";
        sound->water = "t_water";

        wrongScreen = Hidden("WrongSelection");
        tick = Hidden("TickImag");
        cross = Hidden("WrongSelectionImag");
        blocker = Hidden("ClickBlocker");
        blocker->AddComponent<ClickBlocker>();
        clickParticle = Particle("ClickPartical");
        balloonParticle = Particle("BaloonPartical");

        auto* flow = world.CreateObject("GameplayHandler");
        gameplay = flow->AddComponent<GameplayHandler>();
        gameplay->TestingCheck = true;
        gameplay->WrongSelection = wrongScreen;
        gameplay->TickImag = tick;
        gameplay->WrongSelectionImag = cross;
        gameplay->ClickBlocker = blocker;
        gameplay->ClickPartical = clickParticle;
        gameplay->BaloonPartical = balloonParticle;
        gameplay->Level6Egs = {rb::Sprite("emoji:🥚"), rb::Sprite("emoji:🐣")};
        gameplay->Level8Sprite = rb::Sprite("emoji:🍌");
        Frames(1);
    }
    ~ClickerWorld() {
        world.RemoveSystem(&tweens);
        rb::Input::Reset();
        ResetRunState();
    }

    // A sprite with a box collider the size of its scale (1 x 1 before it).
    rb::GameObject* Piece(const std::string& name, glm::vec2 at, float scale = 1, rb::GameObject* parent = nullptr) {
        auto* o = world.CreateObject(name, parent);
        o->SetPosition({at.x, at.y, 0});
        o->SetLocalScale(glm::vec3(scale));
        o->AddComponent<rb::SpriteRenderer>()->sprite = rb::Sprite("shape:rect");
        o->AddComponent<rb::BoxCollider2D>();
        return o;
    }
    static rb::SpriteRenderer* Renderer(rb::GameObject* o) { return o->GetComponent<rb::SpriteRenderer>(); }

    static glm::vec2 Screen(glm::vec2 worldPoint) { return worldPoint * 100.0f + glm::vec2(360, 640); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            hands.Pump();
            world.Step(kFrame);
        }
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    // A tap at a world point, played to the end (the release frame included).
    void Tap(glm::vec2 at) {
        hands.Tap(Screen(at));
        while (!hands.Idle()) Frames(1);
    }

    // How many times a clip started since the world was made (or ClearHistory).
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& record : rb::Audio::History()) n += record.clip == clip;
        return n;
    }
    // The clicker clips started, in order, leaving out the press sound (and
    // the controller's own celebration clips).
    static std::vector<std::string> ClipsBesidesPress() {
        std::vector<std::string> out;
        for (const auto& record : rb::Audio::History())
            if (record.clip.rfind("t_", 0) == 0 && record.clip != "t_down") out.push_back(record.clip);
        return out;
    }
    bool Solved() const { return gameplay->LevelSolved(); }
    bool WrongShown() const { return wrongScreen->ActiveSelf(); }

    static void ResetRunState() {
        auto& gm = GameManager::Instance();
        gm.Tapped = false;
        gm.ForUI = false;
        gm.OntouchFalse = false;
        gm.LevelSelectionwww = -1;
        gm.LevelSelcted = false;
        gm.VAlue = -1;
        gm.IsCheckforRun = false;
    }

private:
    static constexpr const char* kClips[] = {"t_down", "t_select", "t_right", "t_wrong", "t_egg", "t_balloon", "t_water"};

    rb::GameObject* Hidden(const std::string& name) {
        auto* o = world.CreateObject(name);
        o->SetActive(false);
        return o;
    }
    rb::ParticleSystem* Particle(const std::string& name) {
        auto* p = world.CreateObject(name)->AddComponent<rb::ParticleSystem>();
        p->playOnAwake = false;
        p->Stop(true);  // it played on being added
        return p;
    }
};
