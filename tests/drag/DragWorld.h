#pragma once
// A small world for the drag tests: physics, tweens, the pointer dispatch, a
// main camera (100 px per world unit, world (0, 0) at screen (360, 640)), a
// gameplay controller that takes the reports (its level choice switched off),
// the sound player and the scripted hands. Input goes through the engine's
// scripted feed, never through the components' hooks.
#include <string>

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

class DragWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    rb::World world;
    rb::Physics2D physics{world};
    rb::Tweens tweens;
    rb::PointerDispatch dispatch{world};
    rb::InputPlayback hands;

    GameplayHandler* gameplay = nullptr;
    rb::GameObject* wrongMark = nullptr;   // GameplayHandler.WrongSelection
    rb::GameObject* tick = nullptr;        // GameplayHandler.TickImag
    rb::GameObject* blocker = nullptr;     // GameplayHandler.ClickBlocker
    rb::ParticleSystem* dropEffect = nullptr;  // GameplayHandler.TaskCompletePartical

    DragWorld() {
        rb::Input::Reset();
        rb::Audio::Init(true);
        rb::Audio::ClearHistory();
        ResetRunState();
        world.AddSystem(&tweens);

        auto* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<rb::Camera>()->orthographicSize = 6.4f;

        auto* sound = world.CreateObject("SoundManager");
        auto* source = sound->AddComponent<rb::AudioSource>();
        sound->AddComponent<SoundManager>()->effectSource = source;

        wrongMark = Marker("WrongSelection");
        tick = Marker("TickImag");
        blocker = Marker("ClickBlocker");
        blocker->AddComponent<ClickBlocker>();
        auto* effect = world.CreateObject("TaskCompletePartical");
        dropEffect = effect->AddComponent<rb::ParticleSystem>();
        dropEffect->playOnAwake = false;

        auto* flow = world.CreateObject("GameplayHandler");
        gameplay = flow->AddComponent<GameplayHandler>();
        gameplay->TestingCheck = true;
        gameplay->WrongSelection = wrongMark;
        gameplay->TickImag = tick;
        gameplay->ClickBlocker = blocker;
        gameplay->TaskCompletePartical = dropEffect;
        Frames(1);
    }
    ~DragWorld() {
        world.RemoveSystem(&tweens);
        rb::Input::Reset();
        ResetRunState();
    }

    // A sprite with a box collider the size of its scale (1 x 1 before it).
    rb::GameObject* Piece(const std::string& name, glm::vec2 at, const std::string& tag = "Untagged",
                          float scale = 1) {
        auto* o = world.CreateObject(name);
        o->SetTag(tag);
        o->SetPosition({at.x, at.y, 0});
        o->SetLocalScale(glm::vec3(scale));
        o->AddComponent<rb::SpriteRenderer>()->sprite = rb::Sprite("shape:rect");
        o->AddComponent<rb::BoxCollider2D>();
        return o;
    }
    template <class T>
    T* Draggable(const std::string& name, glm::vec2 at, const std::string& identity, float rest = 1,
                 float peak = 1.2f) {
        auto* o = Piece(name, at, "Piece", rest);
        auto* drag = o->AddComponent<T>();
        drag->StaringScale = rest;
        drag->EndingScale = peak;
        drag->ObjIdentity = identity;
        return drag;
    }

    static glm::vec2 Screen(glm::vec2 worldPoint) { return worldPoint * 100.0f + glm::vec2(360, 640); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            hands.Pump();
            world.Step(kFrame);
        }
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    // Plays the queued gestures to the end (the release frame included).
    void Play() {
        while (!hands.Idle()) Frames(1);
    }
    void Drag(glm::vec2 from, glm::vec2 to, double seconds = 0.3) {
        hands.Drag(Screen(from), Screen(to), seconds);
        Play();
    }
    void Tap(glm::vec2 at) {
        hands.Tap(Screen(at));
        Play();
    }

    // Delayed sequences the controller is running: each report starts one.
    size_t Reports() { return world.Routines().Count(); }
    static bool Played(const std::string& clip) { return rb::Audio::WasPlayed(clip); }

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
    rb::GameObject* Marker(const std::string& name) {
        auto* o = world.CreateObject(name);
        o->SetActive(false);
        return o;
    }
};
