/*
 * Feeds synthetic SDL events through the real queue and checks what Input, Screen and Display
 * report. Helpers on the fixture build and push events, then Frame pumps them and steps the
 * runtime once, so events pushed between two frames arrive as one batch. The final test opens its
 * own headless display instead of using the fixture, and must put the global state back itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Display.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Input.hpp"
#include "tests/engine/render/RenderTestKit.hpp"

namespace {

using engine::Input;
using rendertest::OffscreenTest;

class WindowInput : public OffscreenTest {
  protected:
    // SDL_PushEvent copies the event, so a local is enough. It returns 1 on success, 0 if a filter
    // dropped the event and a negative value on error.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // Motion and button data are different members of the SDL_Event union, so only the one
        // matching the type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1 with y pointing down,
    // unlike the mouse's whole pixels.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Frame() {
        // Pumping comes before the step so that the step sees this frame's events.
        ASSERT_TRUE(engine::Display::PumpEvents());
        runtime->Step(1.0f / 60.0f);
    }
};

TEST_F(WindowInput, LeftMouseDrivesThePointerWithYUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 20);
    Frame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    // Row 20 from the top of a 720-pixel window is 699.5 from the bottom (pixel centres).
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 100.5f);
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, 699.5f);
    Mouse(SDL_MOUSEMOTION, 300, 700);
    Frame();
    EXPECT_FALSE(Input::GetPointerDown());
    // Row 700 from the top becomes 720 - 700 - 0.5 = 19.5.
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, 19.5f);
    Mouse(SDL_MOUSEBUTTONUP, 300, 700);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);  // other buttons are not the pointer
    Frame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    // The right press at x = 10 came in the same batch, so staying at 300.5 shows that it moved
    // nothing.
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 300.5f);
}

TEST_F(WindowInput, FirstFingerDrivesThePointerAndOthersAreIgnored) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger
    Frame();
    EXPECT_TRUE(Input::GetPointerDown());
    // Half of 1280 plus half a pixel gives 640.5; a quarter down gives 720 - 180 - 0.5 = 539.5.
    EXPECT_NEAR(Input::pointerPosition().x, 640.5f, 1e-3f);
    EXPECT_NEAR(Input::pointerPosition().y, 539.5f, 1e-3f);
    // Moving and lifting finger 8 must neither shift the pointer nor release it while finger 7 is
    // still down.
    Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    Frame();
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_NEAR(Input::pointerPosition().x, 640.5f, 1e-3f);
    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    Frame();
    EXPECT_TRUE(Input::GetPointerUp());
    // The move and the lift share a frame, and the position must still be the last one: 0.25 *
    // 1280 + 0.5.
    EXPECT_NEAR(Input::pointerPosition().x, 320.5f, 1e-3f);
}

TEST_F(WindowInput, TouchIsNotCountedTwiceThroughItsMouseEchoes) {
    // SDL reports a touch also as mouse events from SDL_TOUCH_MOUSEID, and mouse presses as touches from
    // SDL_MOUSE_TOUCHID; only the device's own events count.
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Frame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(WindowInput, ResizeAndQuitAreReported) {
    engine::Display::Resize(960, 720);
    EXPECT_EQ(engine::Screen::width(), 960);
    EXPECT_EQ(engine::Screen::height(), 720);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(engine::Display::PumpEvents());
}

TEST(DisplayHeadless, OpensWithoutVideoAndNeverDraws) {
    ASSERT_TRUE(
        engine::Display::Open({.headless = true, .offscreen = false, .width = 800, .height = 600, .title = ""}));
    EXPECT_TRUE(engine::Display::isHeadless());
    EXPECT_FALSE(engine::Display::backend().drawsPixels());
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_TRUE(engine::Display::PumpEvents());
    engine::Application::Quit();
    EXPECT_FALSE(engine::Display::PumpEvents());
    // The quit request outlives the display, so it is cleared here, and the screen size is
    // restored below, for tests that run later in this process.
    engine::Application::ResetQuit();
    engine::Display::Close();
    engine::Screen::SetSize(1280, 720);
}

}  // namespace
