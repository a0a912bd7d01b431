// A click in a real window (SDL's dummy video driver): the window is smaller
// than the 720 x 1280 screen and letter-boxed, and the click must land on
// the logical pixel under it, as the window run maps it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "input/sdl/SdlInput.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"

using namespace rb;

TEST(SdlWindowInputTest, AClickInTheWindowLandsOnTheLogicalPixelUnderIt) {
    WindowOptions options;
    options.width = 450;  // wider than the portrait aspect: bars left and right
    options.height = 640;
    auto window = CreateWindowBackend(options);
    if (!window) GTEST_SKIP() << "no window can be opened with this video driver";
    SDL_Window* sdlWindow = nullptr;
    for (Uint32 id = 1; id < 16 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);

    Input::Reset();
    sdl::SdlInput input;
    input.SetMapping(sdl::ScreenMapping::ForLogicalRenderer({720, 1280}));
    // A quarter of the way down the window, in its middle column.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(sdlWindow);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = w / 2;
    e.button.y = h / 4;
    SDL_PushEvent(&e);  // the renderer's event watch turns it into logical pixels
    input.Poll();
    Input::BeginFrame();
    ASSERT_TRUE(Input::PointerDown());
    EXPECT_NEAR(Input::PointerPosition().x, 360, 2);
    EXPECT_NEAR(Input::PointerPosition().y, 960, 2);  // y up: three quarters of the height
}
