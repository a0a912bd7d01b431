#pragma once
// The level world for the zoom, ordering, race and colour-mixing tests: a UI
// canvas at scale 1 (canvas units are screen pixels, (0, 0) at the screen's
// centre, laid out every frame as the renderer does; Layout() at once), solid contacts, and a scene loader that only records reloads.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Canvas.h"
#include "platform/render/UiImage.h"
#include "platform/physics/Collisions2D.h"
#include "support/LevelWorld.h"

class PuzzleWorld : public LevelWorld {
    // Lays the UI out at the end of every frame, as the renderer does.
    struct UiLayout final : rb::WorldSystem {
        void Render(rb::World& w) override { rb::Canvas::LayoutAll(w); }
    };

public:
    rb::Collisions2D collisions{world};
    UiLayout layout;
    rb::GameObject* canvas = nullptr;
    std::vector<std::string> sceneLoads;

    PuzzleWorld() {
        world.SetSceneLoader([this](const std::string& scene) -> rb::World::SceneBuild {
            sceneLoads.push_back(scene);
            return {};
        });
        world.AddSystem(&layout);
        canvas = world.CreateObject("Canvas");
        canvas->AddRect();
        canvas->AddComponent<rb::Canvas>();
    }
    ~PuzzleWorld() {
        world.RemoveSystem(&layout);
        world.RemoveSystem(&collisions);
    }

    // A UI image of `size` at canvas point `at`.
    rb::GameObject* Element(const std::string& name, glm::vec2 at, glm::vec2 size = {100, 100},
                            rb::GameObject* parent = nullptr) {
        auto* o = world.CreateObject(name, parent ? parent : canvas);
        auto& r = o->AddRect();
        r.anchoredPosition = at;
        r.sizeDelta = size;
        o->AddComponent<rb::UiImage>();
        return o;
    }
    // The UI's places from its rects now (after setting rects by hand).
    void Layout() { rb::Canvas::LayoutAll(world); }
    static glm::vec2 ScreenOf(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(360, 640); }
    void DragUi(glm::vec2 from, glm::vec2 to, double seconds = 0.3) {
        hands.Drag(ScreenOf(from), ScreenOf(to), seconds);
        Play();
    }
    rb::GameObject* Hidden(const std::string& name) { return LevelWorld::Hidden(name); }
};
