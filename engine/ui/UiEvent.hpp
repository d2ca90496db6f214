#pragma once
// A list of callbacks raised together, as buttons raise their click: screens bind to it when they are set up.

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class UiEvent {
  public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    /// Calls every listener in the order they were added. Listeners may add or remove listeners meanwhile; the
    /// change applies from the next Invoke.
    void Invoke() const;

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
