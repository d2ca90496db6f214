#pragma once
// A handler bound to one receiver object and one of its member functions. Two delegates are equal when they
// name the same receiver and the same member function, which is what unsubscribing looks for.

#include <cstring>
#include <type_traits>
#include <utility>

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
    }

    void operator()(Args... args) const { call_(receiver_, method_, std::forward<Args>(args)...); }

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

    void* receiver_ = nullptr;
    Trampoline call_ = nullptr;
    Storage method_ = {};
};

}  // namespace game
