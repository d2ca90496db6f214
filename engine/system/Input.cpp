#include "engine/system/Input.hpp"

namespace engine {
namespace {
int g_screenWidth = 1280;
int g_screenHeight = 720;
}  // namespace

int Screen::width() { return g_screenWidth; }
int Screen::height() { return g_screenHeight; }
void Screen::SetSize(int width, int height) {
    g_screenWidth = width > 0 ? width : 1;
    g_screenHeight = height > 0 ? height : 1;
}

void Input::Inject(EventType type, Vector2 screenPosition) {
    Runtime::Current().Module<Input>().queue_.push_back({type, screenPosition});
}

bool Input::GetPointerDown() { return Runtime::Current().Module<Input>().down_; }
bool Input::GetPointer() { return Runtime::Current().Module<Input>().held_; }
bool Input::GetPointerUp() { return Runtime::Current().Module<Input>().up_; }
Vector2 Input::pointerPosition() { return Runtime::Current().Module<Input>().position_; }

void Input::PreUpdate() {
    down_ = false;
    up_ = false;
    for (const Event& e : queue_) {
        position_ = e.screenPosition;
        switch (e.type) {
            case EventType::Down:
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
    queue_.clear();
}

}  // namespace engine
