/*
 * Pushes synthetic SDL keyboard, wheel and window events into SDL's queue and checks what the
 * engine's input state reports afterwards. Events travel from that queue through the display's
 * pump into a runtime step, and the queries follow the step because they describe the frame just
 * run. Values meant to last one frame are read again after a second frame that has no new event.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Display.hpp"
#include "engine/system/Input.hpp"
#include "tests/engine/render/RenderTestKit.hpp"

namespace {

using engine::Input;
using engine::KeyCode;

class WindowKeys : public rendertest::OffscreenTest {
  protected:
    // SDL_PushEvent returns 1 when the event is queued and 0 when an event filter drops it, so a
    // dropped event also fails here. A failed ASSERT leaves this helper, not the calling test.
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Events queued before this call share one frame, however many there are.
    void Frame() {
        ASSERT_TRUE(engine::Display::PumpEvents());
        runtime->Step(1.0f / 60.0f);
    }
};

TEST_F(WindowKeys, TheGamesKeysReachInputAndRepeatsAreNotNewPresses) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Two SDL keys map to Escape. They can share the table because each case ends with its key
    // released.
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},  {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_SPACE, KeyCode::Space},   {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_UP, KeyCode::UpArrow},    {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_AC_BACK, KeyCode::Escape}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Key(SDL_KEYDOWN, c.sdl);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        Key(SDL_KEYUP, c.sdl);
        Key(SDL_KEYDOWN, c.sdl, true);  // an auto-repeat after the release must not press it again
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
    }
    Key(SDL_KEYDOWN, SDLK_a);  // not a game key
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(WindowKeys, WheelNotchesReachInputForOneFrameAndATiltCountsAsTurning) {
    struct Case {
        float y, x;
        bool flipped;
        float notches;
    };
    // A tilt of +1 reads as -1 notch, and a flipped wheel reverses the sign, so +1 also becomes
    // -1.
    const Case cases[] = {
        {1.0f, 0.0f, false, 1.0f}, {-2.0f, 0.0f, false, -2.0f}, {0.0f, 1.0f, false, -1.0f}, {1.0f, 0.0f, true, -1.0f}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = c.y;
        e.wheel.preciseX = c.x;
        e.wheel.direction = c.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frame();
        EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), c.notches);
        Frame();
        EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f) << "a turn is read in one frame only";
    }
}

// Losing the focus, being minimised, and being hidden (a browser tab sent to the background) all pause a battle.
TEST_F(WindowKeys, LosingTheFocusReachesInputForOneFrame) {
    for (const Uint8 windowEvent : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frame();
        EXPECT_TRUE(Input::focusLost()) << "window event " << int{windowEvent};
        Frame();
        EXPECT_FALSE(Input::focusLost()) << "window event " << int{windowEvent};
    }
}

}  // namespace
