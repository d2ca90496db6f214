#pragma once
// What the engine's pointer input does not carry and the front end needs: the Escape and Enter keys and the
// mouse wheel. An SDL event watch (installed once, only when SDL video runs) queues them; tests inject them.
// Read on the main thread, once per frame: Keys() and Wheel() give what arrived before this frame.

#include <vector>

namespace game {

class DeviceInput {
  public:
    enum class Key { Escape, Enter };

    /// Starts listening to SDL's events; does nothing headless or when already listening.
    static void Install();
    static void InjectKey(Key key);
    /// Wheel notches, positive away from the user (up) or to the right.
    static void InjectWheel(float notches);

    /// The keys pressed before this frame (the same list for every caller in one frame).
    static const std::vector<Key>& Keys();
    /// The wheel notches turned before this frame.
    static float Wheel();

  private:
    static void Roll();
};

}  // namespace game
