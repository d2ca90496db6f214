#include "engine/ui/UiEvent.hpp"

namespace engine {

void UiEvent::Invoke() const {
    // A copy, so a listener that rebinds the button (screens do on every refresh) cannot pull the list from
    // under the loop.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
        if (listener) listener();
    }
}

}  // namespace engine
