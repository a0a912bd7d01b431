#pragma once
// A small world for testing level pieces on their own: physics, tweens, the
// pointer dispatch, a main camera (100 px per world unit, world (0, 0) at
// screen (360, 640)), a gameplay controller that takes the reports (its level
// choice switched off) with its hidden marks, the sound player and the
// scripted hands. Input goes through the engine's scripted feed, never
// through the components' hooks.
//
// A test world derives from it, adds its own objects and controller links,
// then runs the first frame:
//
//   struct MyWorld : LevelWorld {
//       MyWorld() { gameplay->ClickPartical = ...; Frames(1); }
//   };
#include <string>

#include <glm/glm.hpp>

#include "core/ClickBlocker.h"
#include "core/GameManager.h"
#include "core/RunState.h"
#include "core/GameplayHandler.h"
#include "core/SoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/InputPlayback.h"
#include "platform/motion/Tween.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerDispatch.h"

class LevelWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    rb::World world;
    rb::Physics2D physics{world};
    rb::Tweens tweens;
    rb::PointerDispatch dispatch{world};
    rb::InputPlayback hands;

    GameplayHandler* gameplay = nullptr;
    SoundManager* sound = nullptr;
    rb::GameObject* wrongMark = nullptr;  // GameplayHandler.WrongSelection
    rb::GameObject* tick = nullptr;       // GameplayHandler.TickImag
    rb::GameObject* blocker = nullptr;    // GameplayHandler.ClickBlocker

    ~LevelWorld() {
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
    // A tap at a world point, played to the end.
    void Tap(glm::vec2 at) {
        hands.Tap(Screen(at));
        Play();
    }

    // How many times a clip started since the world was made (or ClearHistory).
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& record : rb::Audio::History()) n += record.clip == clip;
        return n;
    }

    static void ResetRunState() { RunState::Reset(); }

protected:
    LevelWorld() {
        rb::Input::Reset();
        rb::Audio::Init(true);
        rb::Audio::ClearHistory();
        ResetRunState();
        world.AddSystem(&tweens);

        auto* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<rb::Camera>()->orthographicSize = 6.4f;

        auto* soundObject = world.CreateObject("SoundManager");
        auto* source = soundObject->AddComponent<rb::AudioSource>();
        sound = soundObject->AddComponent<SoundManager>();
        sound->effectSource = source;

        wrongMark = Hidden("WrongSelection");
        tick = Hidden("TickImag");
        blocker = Hidden("ClickBlocker");
        blocker->AddComponent<ClickBlocker>();

        gameplay = world.CreateObject("GameplayHandler")->AddComponent<GameplayHandler>();
        gameplay->TestingCheck = true;
        gameplay->WrongSelection = wrongMark;
        gameplay->TickImag = tick;
        gameplay->ClickBlocker = blocker;
    }

    rb::GameObject* Hidden(const std::string& name) {
        auto* o = world.CreateObject(name);
        o->SetActive(false);
        return o;
    }
};
