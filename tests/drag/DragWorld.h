#pragma once
// The level world for the drag tests: the drop particle of the gameplay
// controller, tagged pieces and draggables, and whole drags.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/ParticleSystem.h"
#include "support/LevelWorld.h"

class DragWorld : public LevelWorld {
public:
    rb::ParticleSystem* dropEffect = nullptr;  // GameplayHandler.TaskCompletePartical

    DragWorld() {
        dropEffect = world.CreateObject("TaskCompletePartical")->AddComponent<rb::ParticleSystem>();
        dropEffect->playOnAwake = false;
        gameplay->TaskCompletePartical = dropEffect;
        Frames(1);
    }

    rb::GameObject* Piece(const std::string& name, glm::vec2 at, const std::string& tag = "Untagged",
                          float scale = 1) {
        auto* o = LevelWorld::Piece(name, at, scale);
        o->SetTag(tag);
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

    void Drag(glm::vec2 from, glm::vec2 to, double seconds = 0.3) {
        hands.Drag(Screen(from), Screen(to), seconds);
        Play();
    }

    // Delayed sequences the controller is running: each report starts one.
    size_t Reports() { return world.Routines().Count(); }
    static bool Played(const std::string& clip) { return rb::Audio::WasPlayed(clip); }
};
