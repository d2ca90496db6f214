/*
 * Collects pointer, key, wheel and focus events between frames and turns them into the state the
 * game reads. The static Inject calls append to queues or pending fields of the current runtime's
 * Input module; PreUpdate drains them in order, and the getters read the result. An injected event
 * therefore stays invisible until the next PreUpdate. The screen size stands apart from this path:
 * it lives in file-level values and changes at once.
 */
#include "engine/system/Input.hpp"

namespace engine {
namespace {
int g_screenWidth = 1280;
int g_screenHeight = 720;
}  // namespace

int Screen::width() { return g_screenWidth; }
int Screen::height() { return g_screenHeight; }
void Screen::SetSize(int width, int height) {
    // A size of zero or less becomes 1, so code that divides by either side does not meet a zero:
    // SetSize(0, 600) gives 1 by 600.
    g_screenWidth = width > 0 ? width : 1;
    g_screenHeight = height > 0 ? height : 1;
}

void Input::Inject(EventType type, Vector2 screenPosition) {
    Runtime::Current().Module<Input>().queue_.push_back({type, screenPosition});
}

const std::vector<Input::Event>& Input::PendingPointerEvents() { return Runtime::Current().Module<Input>().queue_; }

// The primary finger is settled at injection, so the queue needs no finger ids. Down 7, Down 9, Up
// 9, Up 7 queues just the Down and Up of finger 7.
void Input::InjectTouch(std::int64_t fingerId, EventType type, Vector2 screenPosition) {
    Input& input = Runtime::Current().Module<Input>();
    if (type == EventType::Down) {
        if (input.primaryFinger_) return;
        input.primaryFinger_ = fingerId;
    } else {
        // An empty optional is unequal to every id, so moves and lifts are also dropped while no
        // finger is primary.
        if (input.primaryFinger_ != fingerId) return;
        if (type == EventType::Up) input.primaryFinger_.reset();
    }
    input.queue_.push_back({type, screenPosition});
}

void Input::InjectKey(KeyCode key, bool down) {
    // ApplyKey indexes keys_ without a check and relies on this one. A negative value turns into a
    // huge index in the cast and is dropped too.
    if (static_cast<std::size_t>(key) >= kKeys) return;
    Runtime::Current().Module<Input>().keyQueue_.push_back({key, down});
}

void Input::InjectWheel(float notches) { Runtime::Current().Module<Input>().pendingWheel_ += notches; }

float Input::mouseScrollDelta() { return Runtime::Current().Module<Input>().wheel_; }

void Input::InjectFocusLost() { Runtime::Current().Module<Input>().pendingFocusLost_ = true; }

bool Input::focusLost() { return Runtime::Current().Module<Input>().focusLost_; }

bool Input::GetPointerDown() { return Runtime::Current().Module<Input>().down_; }
bool Input::GetPointer() { return Runtime::Current().Module<Input>().held_; }
bool Input::GetPointerUp() { return Runtime::Current().Module<Input>().up_; }
Vector2 Input::pointerPosition() { return Runtime::Current().Module<Input>().position_; }

const Input::KeyState& Input::State(KeyCode key) {
    static const KeyState none;
    const auto index = static_cast<std::size_t>(key);
    return index < kKeys ? Runtime::Current().Module<Input>().keys_[index] : none;
}

bool Input::GetKeyDown(KeyCode key) { return State(key).down; }
bool Input::GetKey(KeyCode key) { return State(key).held; }
bool Input::GetKeyUp(KeyCode key) { return State(key).up; }

void Input::UseKeyDown(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    if (index < kKeys) Runtime::Current().Module<Input>().keys_[index].down = false;
}

void Input::PreUpdate() {
    // The edges last one frame and are cleared before the queue is applied, while held_ and
    // position_ carry over.
    down_ = false;
    up_ = false;
    for (const Event& e : queue_) ApplyPointer(e);
    queue_.clear();
    for (KeyState& k : keys_) k.down = k.up = false;
    for (const KeyEvent& e : keyQueue_) ApplyKey(e);
    keyQueue_.clear();
    wheel_ = pendingWheel_;
    pendingWheel_ = 0.0f;
    focusLost_ = pendingFocusLost_;
    pendingFocusLost_ = false;
}

void Input::ApplyPointer(const Event& e) {
    position_ = e.screenPosition;
    switch (e.type) {
        case EventType::Down:
            // An edge needs a change of held_, so a second Down while held is no new press, and an
            // Up with nothing held is no release.
            if (!held_) down_ = true;
            held_ = true;
            break;
        case EventType::Up:
            if (held_) up_ = true;
            held_ = false;
            break;
        case EventType::Move:
            break;
    }
}

void Input::ApplyKey(const KeyEvent& e) {
    KeyState& k = keys_[static_cast<std::size_t>(e.key)];
    // A press and release inside one frame still shows both edges, as a tap does on the pointer.
    if (e.down) {
        if (!k.held) k.down = true;
        k.held = true;
    } else {
        if (k.held) k.up = true;
        k.held = false;
    }
}

}  // namespace engine
