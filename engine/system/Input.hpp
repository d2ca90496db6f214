#pragma once
// The primary pointer (left mouse button or first touch) and a few keyboard keys as the game reads them each
// frame, and the screen size. Platform code and tests feed events in; the state changes only at the start of a
// frame (the runtime's input stage).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

class Screen {
  public:
    /// Window (or offscreen surface) size in pixels.
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

/// The keys the game reads. Return and KeypadEnter are separate keys; the platform layer maps the device's keys
/// onto these.
enum class KeyCode : std::int32_t {
    Escape,
    Return,
    KeypadEnter,
    F11,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow
};

class Input : public RuntimeModule {
  public:
    enum class EventType { Down, Move, Up };
    struct Event {
        EventType type;
        Vector2 screenPosition;  // pixels, origin at the bottom left, y up
    };

    explicit Input(Runtime& runtime) : runtime_(runtime) {}

    /// Queues a pointer event for the next frame.
    static void Inject(EventType type, Vector2 screenPosition);
    static void InjectDown(Vector2 p) { Inject(EventType::Down, p); }
    static void InjectMove(Vector2 p) { Inject(EventType::Move, p); }
    static void InjectUp(Vector2 p) { Inject(EventType::Up, p); }
    /// A touch event of one finger. The first finger to touch while none drives the pointer becomes the primary
    /// pointer until it lifts; every other finger is ignored (it never moves, presses or releases the pointer),
    /// whatever order the fingers lift in.
    static void InjectTouch(std::int64_t fingerId, EventType type, Vector2 screenPosition);
    /// Queues a key press (down) or release for the next frame. Auto-repeat is the platform's to filter.
    static void InjectKey(KeyCode key, bool down);
    /// Queues wheel notches for the next frame: positive away from the user (up) or to the right; a vertical
    /// wheel and a sideways tilt add up, so sideways lists scroll with either.
    static void InjectWheel(float notches);

    /// The pointer events queued so far for the next frame, in order (what a session recording keeps of it).
    static const std::vector<Event>& PendingPointerEvents();

    /// Pressed during this frame.
    static bool GetPointerDown();
    /// Held at the end of the frame's input stage.
    static bool GetPointer();
    /// Released during this frame.
    static bool GetPointerUp();
    /// Last known position in screen pixels, origin bottom left.
    static Vector2 pointerPosition();

    /// Like the pointer: pressed during this frame, held at the end of the input stage, released during this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Takes this frame's press of `key` for the caller: GetKeyDown reads false for it for the rest of the frame,
    /// so one press does one thing (a key that closed a window must not also act on what lay under it).
    static void UseKeyDown(KeyCode key);
    /// Wheel notches turned since the last frame.
    static float mouseScrollDelta();
    /// Queues the window's loss of focus (another window came to the front, the app went to the background).
    static void InjectFocusLost();
    /// The window lost its focus since the last frame.
    static bool focusLost();

    int order() const override { return -100; }
    void PreUpdate() override;

  private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::DownArrow) + 1;
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct KeyState {
        bool down = false;
        bool up = false;
        bool held = false;
    };
    static const KeyState& State(KeyCode key);
    void ApplyPointer(const Event& e);
    void ApplyKey(const KeyEvent& e);

    Runtime& runtime_;
    std::vector<Event> queue_;
    std::vector<KeyEvent> keyQueue_;
    std::optional<std::int64_t> primaryFinger_;
    bool down_ = false;
    bool up_ = false;
    bool held_ = false;
    Vector2 position_{};
    std::array<KeyState, kKeys> keys_{};
    float pendingWheel_ = 0.0f;
    float wheel_ = 0.0f;
    bool pendingFocusLost_ = false;
    bool focusLost_ = false;
};

}  // namespace engine
