/*
 * Joins a World to a Renderer on an off-screen backend, so that a test builds objects, calls Frame
 * and checks the pixels of the returned Image. The renderer is a system of the world, so stepping
 * the world is what draws. Log messages of all levels are collected from construction on, and
 * CountLogs searches them. PixelAt and CountDifferent take y upwards, as screen rects do.
 */
#pragma once
// A headless world with a renderer, for the render tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"

namespace rb::test {

struct RenderScene {
    explicit RenderScene(int width = 720, int height = 1280) {
        Device::Reset();
        backend = CreateHeadlessBackend(width, height);
        EXPECT_NE(backend, nullptr);
        renderer = std::make_unique<Renderer>(*backend);
        world.AddSystem(renderer.get());
        sink = Log::AddSink([this](LogLevel, std::string_view module, std::string_view message) {
            logs.push_back(std::string(module) + ": " + std::string(message));
        });
    }
    ~RenderScene() {
        // The sink writes to logs through this, so it has to go before the members are destroyed.
        Log::RemoveSink(sink);
        Device::Reset();
    }

    // An orthographic main camera at z = -10 with a plain background.
    Camera* AddCamera(float size = 5, glm::vec4 background = {0, 0, 0, 1}) {
        GameObject* o = world.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->SetLocalPosition({0, 0, -10});
        Camera* c = o->AddComponent<Camera>();
        // Half the view height in units: 5 shows 10 units, which on 1280 rows is 128 px per unit.
        c->orthographicSize = size;
        c->backgroundColor = background;
        return c;
    }
    GameObject* AddCanvas() {
        GameObject* o = world.CreateObject("Canvas");
        o->AddRect();
        o->AddComponent<Canvas>();
        return o;
    }
    GameObject* AddUi(const std::string& name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 sizeDelta, glm::vec2 pivot = {0.5f, 0.5f}, glm::vec2 anchored = {0, 0}) {
        GameObject* o = world.CreateObject(name, parent);
        RectTransform& r = o->AddRect();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.sizeDelta = sizeDelta;
        r.pivot = pivot;
        r.anchoredPosition = anchored;
        return o;
    }

    Image Frame() {
        world.Step(1.0 / 60.0);
        Image image;
        EXPECT_TRUE(backend->ReadPixels(image));
        return image;
    }
    int CountLogs(const std::string& part) const {
        int n = 0;
        for (const auto& l : logs) n += l.find(part) != std::string::npos;
        return n;
    }

    World world;
    // Declared before the renderer, which is built on *backend: members are destroyed in reverse
    // order, so the renderer goes first.
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<Renderer> renderer;
    std::vector<std::string> logs;
    int sink = 0;
};

// The pixel at screen point (x, y), y up from the bottom.
inline glm::ivec4 PixelAt(const Image& image, int x, int y) {
    // Row 0 is the top one: at a height of 1280, y = 0 reads row 1279.
    const uint8_t* p = image.At(x, image.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

// Pixels in a screen rect (y up, cut to the image) whose colour differs from `background`.
inline int CountDifferent(const Image& image, ScreenRect r, glm::ivec4 background, int tolerance = 24) {
    r = r.Intersect({0, 0, float(image.width), float(image.height)});
    int n = 0;
    // Fractions are cut off at both ends: x = 10.5 with w = 4 covers columns 10 to 13.
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x) {
            const glm::ivec4 p = PixelAt(image, x, y);
            // The three differences are summed and alpha is ignored: on black, (8, 8, 8) gives 24
            // and does not count, (9, 8, 8) does.
            n += std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > tolerance;
        }
    return n;
}

} // namespace rb::test
