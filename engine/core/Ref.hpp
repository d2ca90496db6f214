#pragma once
// Weak references to engine objects: a Ref reads as empty once its object has been destroyed.

#include <memory>

namespace engine {

/// Shared by an object and every Ref to it; the object flips it when it is removed.
struct Lifetime {
    bool alive = true;
};

class Object {
  public:
    Object() : lifetime_(std::make_shared<Lifetime>()) {}
    virtual ~Object() { lifetime_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once the object has been removed at the end of the frame it was destroyed in.
    bool alive() const { return lifetime_->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

  private:
    friend class Runtime;
    void MarkDead() { lifetime_->alive = false; }

    std::shared_ptr<Lifetime> lifetime_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}           // NOLINT: reads like assigning null
    Ref(T* object) : ptr_(object) {  // NOLINT: a Ref is taken wherever a pointer is at hand
        if (object) life_ = object->lifetime();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    /// The object, or nullptr when it was never set or has been destroyed.
    T* get() const { return (life_.expired() || !life_.lock()->alive) ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<Lifetime> life_;
};

}  // namespace engine
