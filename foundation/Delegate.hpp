#pragma once
// A handler bound to one receiver object and one of its member functions. Two delegates are equal when they
// name the same receiver and the same member function, which is what unsubscribing looks for.
//
// Debug builds also watch receivers that are engine objects (behaviours): a call whose receiver has been removed
// without unsubscribing is logged and skipped instead of running on freed memory, so the missing Unsubscribe shows.

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"

namespace game {

template <class... Args>
class Delegate {
  public:
    /// `receiver` must outlive the subscription; behaviours unsubscribe in OnDisable for that reason.
    template <class Receiver, class Owner>
    Delegate(Receiver* receiver, void (Owner::*method)(Args...)) : call_(&Call<Owner>) {
        static_assert(std::is_base_of_v<Owner, Receiver>, "the member function must belong to the receiver");
        static_assert(sizeof(method) <= sizeof(method_), "member function pointer larger than expected");
        Owner* owner = receiver;
        receiver_ = owner;
        std::memcpy(method_, &method, sizeof(method));
#ifndef NDEBUG
        if constexpr (std::is_base_of_v<engine::Object, Receiver>) {
            if (receiver) {
                receiverLife_ = receiver->lifetime();
                watched_ = true;
            }
        }
#endif
    }

    void operator()(Args... args) const {
#ifndef NDEBUG
        if (ReceiverRemoved()) {
            engine::Log("TheEventManager: skipped a handler whose receiver was destroyed without unsubscribing");
            return;
        }
#endif
        call_(receiver_, method_, std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        return receiver_ == other.receiver_ && call_ == other.call_ &&
               std::memcmp(method_, other.method_, sizeof(method_)) == 0;
    }

    const void* receiver() const { return receiver_; }

  private:
    // Large enough for a member function pointer of any class under the Itanium ABI (two words).
    using Storage = unsigned char[2 * sizeof(void*)];
    using Trampoline = void (*)(void*, const Storage&, Args...);

    template <class Owner>
    static void Call(void* receiver, const Storage& storage, Args... args) {
        void (Owner::*method)(Args...);
        std::memcpy(&method, storage, sizeof(method));
        (static_cast<Owner*>(receiver)->*method)(std::forward<Args>(args)...);
    }

#ifndef NDEBUG
    bool ReceiverRemoved() const {
        if (!watched_) return false;
        const std::shared_ptr<engine::Lifetime> life = receiverLife_.lock();
        return !life || !life->alive;
    }
    // Set for engine-object receivers only; other receivers are never judged.
    bool watched_ = false;
    std::weak_ptr<engine::Lifetime> receiverLife_;
#endif
    void* receiver_ = nullptr;
    Trampoline call_ = nullptr;
    Storage method_ = {};
};

}  // namespace game
