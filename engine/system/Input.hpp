#pragma once
// The primary pointer (left mouse button or first touch) as the game reads it each frame, and the screen size.
// Platform code and tests feed events in; the state changes only at the start of a frame.

#include "engine/core/Math.hpp"
#include "engine/core/Runtime.hpp"

#include <vector>

namespace engine {

class Screen {
  public:
    /// Window (or offscreen surface) size in pixels.
    static int width();
    static int height();
    static void SetSize(int width, int height);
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

    /// Pressed during this frame.
    static bool GetPointerDown();
    /// Held at the end of the frame's input stage.
    static bool GetPointer();
    /// Released during this frame.
    static bool GetPointerUp();
    /// Last known position in screen pixels, origin bottom left.
    static Vector2 pointerPosition();

    int order() const override { return -100; }
    void PreUpdate() override;

  private:
    Runtime& runtime_;
    std::vector<Event> queue_;
    bool down_ = false;
    bool up_ = false;
    bool held_ = false;
    Vector2 position_{};
};

}  // namespace engine
