#pragma once
// A world with the pointer dispatch, 2D physics, a main camera and a canvas,
// driven by scripted hands one fixed frame at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputPlayback.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"
#include "platform/ui/PointerDispatch.h"

namespace rb::test {

// Records the pointer calls its object gets, as "name.down" ...
struct PointerLog : Component {
    RB_COMPONENT(PointerLog)
    explicit PointerLog(std::vector<std::string>* out = nullptr) : calls(out) {}
    std::vector<std::string>* calls;
    void OnPointerDown() override { calls->push_back(Owner().Name() + ".down"); }
    void OnPointerDrag() override { calls->push_back(Owner().Name() + ".drag"); }
    void OnPointerUp() override { calls->push_back(Owner().Name() + ".up"); }
};

struct InputScene {
    InputScene() {
        Device::Reset();
        Input::Reset();
        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();  // 5 units half height: 128 px per unit
        canvas = world.CreateObject("Canvas");
        canvas->AddRect();
        canvas->AddComponent<Canvas>();
        sink = Log::AddSink([this](LogLevel, std::string_view module, std::string_view message) {
            logs.push_back(std::string(module) + ": " + std::string(message));
        });
    }
    ~InputScene() {
        Log::RemoveSink(sink);
        Input::Reset();
        Device::Reset();
    }

    // A world object with a box collider, a sprite and a PointerLog.
    GameObject* AddThing(const std::string& name, glm::vec3 position, glm::vec2 size = {1, 1},
                         GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->SetLocalPosition(position);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        o->AddComponent<SpriteRenderer>()->size = size;
        o->AddComponent<PointerLog>(&calls);
        return o;
    }
    // A UI object with an image under `parent` (the canvas by default).
    GameObject* AddUi(const std::string& name, glm::vec2 anchored, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent ? parent : canvas);
        RectTransform& r = o->AddRect();
        r.anchoredPosition = anchored;
        r.sizeDelta = size;
        o->AddComponent<UiImage>();
        return o;
    }

    glm::vec2 ScreenOf(const GameObject& o) const { return glm::vec2(camera->WorldToScreen(o.Position())); }
    static glm::vec2 ScreenOfUi(const GameObject& o) { return Canvas::ScreenRectOf(o).Center(); }

    void Step() {
        hands.Pump();
        world.Step(InputPlayback::kFrameSeconds);
    }
    void Play() {
        while (!hands.Idle()) Step();
    }

    World world;
    Physics2D physics{world};
    PointerDispatch dispatch{world};
    InputPlayback hands;
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> logs;
    int sink = 0;
};

} // namespace rb::test
