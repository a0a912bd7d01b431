/*
 * Hand-built SDL events go in and engine input events come out, with no window opened. The
 * coordinate mapping is checked by itself first and then given to the translator, which needs it
 * to place clicks and touches. Translate returns true when the event counts as input, and false
 * for duplicates and window changes that carry none.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include "input/sdl/SdlInput.h"

using namespace rb;
using Ev = InputEvent::Type;

TEST(SdlInputTest, WindowCoordinatesBecomeLogicalPixelsYUp) {
    // A 1440 x 1280 window: the 720 x 1280 screen sits in its middle.
    sdl::ScreenMapping letterboxed{{720, 1280}, {1440, 1280}, false};
    // The scale is 1, so each side bar is (1440 - 720) / 2 = 360 wide: window x 360 becomes 0, and
    // the top edge becomes y 1280.
    EXPECT_EQ(letterboxed.FromWindow({360, 0}), glm::vec2(0, 1280));
    EXPECT_EQ(letterboxed.FromWindow({1080, 1280}), glm::vec2(720, 0));
    EXPECT_EQ(letterboxed.FromNormalised({0.5f, 0.5f}), glm::vec2(360, 640));
    // The renderer's logical size already converted the event.
    sdl::ScreenMapping logical{{720, 1280}, {1440, 1280}, true};
    // With the flag set no bar is subtracted; only y flips, 1280 - 1000 = 280.
    EXPECT_EQ(logical.FromWindow({100, 1000}), glm::vec2(100, 280));
    EXPECT_EQ(logical.FromNormalised({0.25f, 0.75f}), glm::vec2(180, 320));
}

TEST(SdlInputTest, TranslatesEachHandOnce) {
    sdl::SdlInput sdlInput;
    sdlInput.SetMapping({{720, 1280}, {720, 1280}, true});
    InputEvent out;
    SDL_Event e{};

    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    ASSERT_TRUE(sdlInput.Translate(e, out));
    EXPECT_EQ(out.type, Ev::PointerDown);
    EXPECT_EQ(out.position, glm::vec2(10, 1260));
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger: the finger event counts
    EXPECT_FALSE(sdlInput.Translate(e, out));

    // SDL_Event is a union, so it is cleared before each new kind, or old button bytes would be
    // read as finger fields.
    e = {};
    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = 42;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    ASSERT_TRUE(sdlInput.Translate(e, out));
    EXPECT_EQ(out.type, Ev::TouchMove);
    EXPECT_EQ(out.touchId, 42);
    EXPECT_EQ(out.position, glm::vec2(360, 960));
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_FALSE(sdlInput.Translate(e, out));

    e = {};
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    ASSERT_TRUE(sdlInput.Translate(e, out));
    EXPECT_EQ(out.key, Key::Escape);

    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    // A flipped wheel has its sign turned back, so 1.5 arrives as -1.5.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_TRUE(sdlInput.Translate(e, out));
    EXPECT_EQ(out.wheel, -1.5f);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_TRUE(sdlInput.Translate(e, out));
    EXPECT_EQ(out.type, Ev::FocusLost);
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    EXPECT_FALSE(sdlInput.Translate(e, out));
}
