/*
 * Draws the current world into an image through the current renderer and writes it as a PNG. The
 * path-only Save passes its image to the other overload; every failure logs a line and returns
 * false.
 */
#include "platform/render/Screenshot.h"

#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"

namespace rb {

bool Screenshot::Save(const std::string& path) {
    Renderer* renderer = Renderer::Current();
    World* world = World::CurrentOrNull();
    if (!renderer || !world) {
        Log::Error("screenshot", "[" + path + "] nothing to capture: no renderer is running");
        return false;
    }
    Image image;
    // Capture draws a fresh frame itself, so no earlier Render call is needed.
    if (!renderer->Capture(*world, image)) {
        Log::Error("screenshot", "[" + path + "] cannot read the frame back from the renderer");
        return false;
    }
    return Save(image, path);
}

bool Screenshot::Save(const Image& image, const std::string& path) {
    std::string error;
    if (!WritePng(image, path, error)) {
        Log::Error("screenshot", "[" + path + "] cannot write the PNG: " + error);
        return false;
    }
    Log::Debug("screenshot", "[" + path + "] saved " + std::to_string(image.width) + "x" + std::to_string(image.height));
    return true;
}

} // namespace rb
