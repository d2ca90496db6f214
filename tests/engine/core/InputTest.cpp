/*
 * Checks how injected touches and key events appear in the polled input state. Events wait until
 * the next frame step, which turns them into pressed, held and released answers for that frame.
 * The touch tests replay scripted frames and compare what the pointer shows after each; the key
 * tests step by hand. One finger at a time drives the pointer, and a finger that lands during its
 * hold stays ignored until it lifts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/Input.hpp"

using engine::Input;
using engine::KeyCode;
using engine::Runtime;
using engine::Vector2;

namespace {

using Type = Input::EventType;

struct Touch {
    std::int64_t finger;
    Type type;
    Vector2 at;
};

// Down and up are true just for the frame of the change, while held lasts from press to release;
// the defaulted comparison lets whole runs be compared at once.
struct Seen {
    bool down, held, up;
    Vector2 at;
    bool operator==(const Seen&) const = default;
};

// One frame per row of touches; what the primary pointer shows after each.
std::vector<Seen> Play(const std::vector<std::vector<Touch>>& frames) {
    Runtime rt;
    std::vector<Seen> seen;
    for (const auto& frame : frames) {
        // The row is injected in order before one step, so several events can fall inside the same
        // frame.
        for (const Touch& t : frame) Input::InjectTouch(t.finger, t.type, t.at);
        rt.Step(1 / 60.f);
        seen.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::pointerPosition()});
    }
    return seen;
}

TEST(InputTouch, ASecondFingerNeverMovesPressesOrReleasesThePointer) {
    const Vector2 a{100, 100}, a2{120, 110}, b{900, 500}, b2{950, 520};
    const auto seen = Play({
        {{1, Type::Down, a}},
        {{2, Type::Down, b}},                        // a second finger lands
        {{2, Type::Move, b2}, {1, Type::Move, a2}},  // both move
        {{2, Type::Up, b2}},                         // the second lifts first
        {{1, Type::Up, a2}},
    });
    EXPECT_EQ(seen, (std::vector<Seen>{{true, true, false, a},
                                       {false, true, false, a},
                                       {false, true, false, a2},
                                       {false, true, false, a2},
                                       {false, false, true, a2}}));
}

TEST(InputTouch, ThePrimaryLiftingFirstReleasesOnceAndTheOtherFingerStaysIgnored) {
    const Vector2 a{100, 100}, b{900, 500}, b2{950, 520}, c{300, 300};
    const auto seen = Play({
        {{1, Type::Down, a}, {2, Type::Down, b}},
        {{1, Type::Up, a}},
        {{2, Type::Move, b2}},  // still on the glass, but never the pointer
        {{2, Type::Up, b2}},
        {{3, Type::Down, c}},  // the next touch drives the pointer again
    });
    // The pointer keeps its last position after release: frames three and four still show a,
    // though finger 2 moved to b2.
    EXPECT_EQ(seen, (std::vector<Seen>{{true, true, false, a},
                                       {false, false, true, a},
                                       {false, false, false, a},
                                       {false, false, false, a},
                                       {true, true, false, c}}));
}

TEST(InputTouch, AFingerThatLandsWhileThePrimaryIsHeldDoesNotTakeOverAfterIt) {
    const Vector2 a{10, 10}, b{20, 20}, b2{30, 30};
    // In the second frame finger 6 lands before finger 5 lifts, so it counts as a second finger
    // and its move is dropped even though the primary is gone by then.
    const auto seen = Play({
        {{5, Type::Down, a}},
        {{6, Type::Down, b}, {5, Type::Up, a}, {6, Type::Move, b2}},
        {{6, Type::Up, b2}},
    });
    EXPECT_EQ(seen, (std::vector<Seen>{{true, true, false, a}, {false, false, true, a}, {false, false, false, a}}));
}

TEST(InputKeys, PressHoldAndReleaseShowForTheirFrames) {
    Runtime rt;
    const KeyCode keys[] = {KeyCode::Escape,     KeyCode::Return,  KeyCode::KeypadEnter,
                            KeyCode::F11,        KeyCode::Space,   KeyCode::LeftArrow,
                            KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow};
    for (KeyCode key : keys) {
        SCOPED_TRACE(static_cast<int>(key));
        Input::InjectKey(key, true);
        rt.Step(1 / 60.f);
        EXPECT_TRUE(Input::GetKeyDown(key));
        EXPECT_TRUE(Input::GetKey(key));
        EXPECT_FALSE(Input::GetKeyUp(key));
        for (KeyCode other : keys) {
            if (other != key) {
                EXPECT_FALSE(Input::GetKey(other)) << static_cast<int>(other);
            }
        }
        // No event is injected here: the press edge must clear by itself while the hold goes on.
        rt.Step(1 / 60.f);
        EXPECT_FALSE(Input::GetKeyDown(key));
        EXPECT_TRUE(Input::GetKey(key));
        Input::InjectKey(key, false);
        rt.Step(1 / 60.f);
        EXPECT_TRUE(Input::GetKeyUp(key));
        EXPECT_FALSE(Input::GetKey(key));
        rt.Step(1 / 60.f);
        EXPECT_FALSE(Input::GetKeyUp(key));
    }
}

TEST(InputKeys, AUsedPressReadsAsNotPressedForTheRestOfTheFrameButStaysHeld) {
    Runtime rt;
    Input::InjectKey(KeyCode::Escape, true);
    rt.Step(1 / 60.f);
    Input::UseKeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // Releasing and pressing again between two steps still counts as a new press, so the earlier
    // use must not hide it.
    Input::InjectKey(KeyCode::Escape, false);
    Input::InjectKey(KeyCode::Escape, true);
    rt.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the next press is new";
}

TEST(InputKeys, ATapInsideOneFrameShowsBothEdgesAndAStrayReleaseShowsNone) {
    Runtime rt;
    // Both events arrive before the step, so the key is already up when read; the edges must be
    // remembered apart from the held state.
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    Input::InjectKey(KeyCode::Escape, false);
    rt.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape)) << "a key never pressed is not released";
}

}  // namespace
