#pragma once
// One event's ordered list of handlers. Subscribing and unsubscribing replace the list by a new one, so a post
// that is running keeps calling the handlers that were subscribed when it began.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Delegate.hpp"

namespace game {

template <class... Args>
class EventList {
  public:
    using Handler = Delegate<Args...>;

    constexpr EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    /// Appends the handler; the same handler may be subscribed more than once.
    void Subscribe(const Handler& handler) {
        auto next =
            handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_) : std::make_shared<std::vector<Handler>>();
        next->push_back(handler);
        handlers_ = std::move(next);
    }

    /// Removes the last occurrence of an equal handler; nothing happens when there is none.
    void Unsubscribe(const Handler& handler) {
        if (!handlers_) return;
        const auto found = std::find(handlers_->rbegin(), handlers_->rend(), handler);
        if (found == handlers_->rend()) return;
        auto next = std::make_shared<std::vector<Handler>>(*handlers_);
        next->erase(next->begin() + (std::distance(found, handlers_->rend()) - 1));
        handlers_ = next->empty() ? nullptr : std::move(next);
    }

    /// Calls every handler subscribed at this moment, in subscription order, on the caller's stack.
    void Post(Args... args) const {
        const std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) handler(args...);
    }

    bool empty() const { return !handlers_ || handlers_->empty(); }
    std::size_t size() const { return handlers_ ? handlers_->size() : 0; }
    void Clear() { handlers_.reset(); }

  private:
    std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace game
