#pragma once
// Scene objects and their components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Behaviour;
class Runtime;

namespace detail {

/// A component class as the lookups see it: a small id given on first use, and, by the id of every class it was
/// asked for, whether it derives from that class (learnt once per pair with one dynamic_cast).
struct ComponentType {
    std::uint32_t id;
    std::vector<std::uint8_t> derivesFrom;  // kUnknown, kYes or kNo, indexed by the asked-for class's id
    static constexpr std::uint8_t kUnknown = 0, kYes = 1, kNo = 2;
};
std::uint32_t NewComponentTypeId();
void LearnDerivation(ComponentType& type, std::uint32_t askedId, bool derives);

template <class T>
std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = NewComponentTypeId();
    return id;
}
template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType type{ComponentTypeId<T>(), {}};
    return type;
}

}  // namespace detail

/// Anything attached to a GameObject. Components are owned by their object and die with it.
class Component : public Object {
  public:
    ~Component() override = default;

    // Components come from size-class pools, so behaviours created together sit together in memory and the
    // per-frame loops over them stay in cache.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    template <class T>
    T* GetComponent() const;

    /// This component as a T (its own class or a base of it), nullptr when it is not one. The same answer as
    /// dynamic_cast, without its cost on the lookups every frame makes.
    template <class T>
    T* As();
    bool isBehaviour() const { return isBehaviour_; }

  private:
    friend class GameObject;
    friend class Behaviour;
    GameObject* owner_ = nullptr;
    detail::ComponentType* type_ = nullptr;  // the class it was created as
    bool isBehaviour_ = false;
};

class GameObject : public Object {
  public:
    /// Creates an empty, active root object in the current runtime and returns it; the runtime owns it.
    static GameObject& Create(std::string name = "GameObject");
    /// The first object with this name that is active in the hierarchy, in creation order; nullptr if none.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// False when this object or any ancestor is inactive.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs OnEnable/OnDisable (and a deferred Awake) on every object whose active-in-hierarchy state changes.
    void SetActive(bool value);

    int layer() const { return layer_; }
    /// 0..31; other values are clamped.
    void layer(int value);
    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }

    /// Attaches a new component. Behaviours get Awake (and OnEnable) at once when the object is active, unless the
    /// object is being built by a prefab or scene builder, in which case that waits until the build is done.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->type_ = &detail::ComponentTypeOf<T>();
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    /// The first component of type T (or derived from it), nullptr if none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = c->template As<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = c->template As<T>()) out.push_back(t);
        }
        return out;
    }
    /// Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (auto* c = t->gameObject().template GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// True from Destroy() until the object is removed at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    /// True while its removal runs OnDisable/OnDestroy: children can no longer be moved under it, and components
    /// added to it go with it without running a hook.
    bool beingRemoved() const { return beingRemoved_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    Runtime& runtime() const { return *runtime_; }
    /// Creation order; stable for the object's life.
    std::uint64_t id() const { return id_; }

  private:
    friend class Runtime;
    friend class Transform;
    GameObject(Runtime& runtime, std::string name, std::uint64_t id);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    void MarkActiveInHierarchy(bool parentActive, std::vector<Ref<GameObject>>& changed);
    void RunActivationHooks(bool active);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = c->template As<T>()) out.push_back(t);
        }
        for (Transform* child : transform_.children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }

    Runtime* runtime_;
    std::string name_;
    std::string tag_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t id_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool beingRemoved_ = false;
    bool dontDestroyOnLoad_ = false;
};

inline Transform& Component::transform() const { return owner_->transform(); }
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T>
T* Component::As() {
    if constexpr (std::is_same_v<T, Component>) {
        return this;
    } else if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
        if (!type_) return dynamic_cast<T*>(this);
        const std::uint32_t asked = detail::ComponentTypeId<T>();
        if (type_->id == asked) return static_cast<T*>(this);
        if (asked < type_->derivesFrom.size() && type_->derivesFrom[asked] != detail::ComponentType::kUnknown) {
            return type_->derivesFrom[asked] == detail::ComponentType::kYes ? static_cast<T*>(this) : nullptr;
        }
        T* found = dynamic_cast<T*>(this);
        detail::LearnDerivation(*type_, asked, found != nullptr);
        return found;
    } else {
        // Interfaces that are not components (pointer handlers) and virtual bases.
        return dynamic_cast<T*>(this);
    }
}

}  // namespace engine
