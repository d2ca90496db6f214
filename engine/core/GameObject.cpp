#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

namespace detail {

std::uint32_t NewComponentTypeId() {
    static std::atomic<std::uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void LearnDerivation(ComponentType& type, std::uint32_t askedId, bool derives) {
    if (type.derivesFrom.size() <= askedId) type.derivesFrom.resize(askedId + 1, ComponentType::kUnknown);
    type.derivesFrom[askedId] = derives ? ComponentType::kYes : ComponentType::kNo;
}

}  // namespace detail

GameObject::GameObject(Runtime& runtime, std::string name, std::uint64_t id)
    : runtime_(&runtime), name_(std::move(name)), transform_(*this), id_(id) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return Runtime::Current().CreateObject(std::move(name)); }

GameObject* GameObject::Find(std::string_view name) { return Runtime::Current().Find(name); }

void GameObject::layer(int value) { layer_ = std::clamp(value, 0, 31); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (raw->isBehaviour_) runtime_->OnBehaviourAttached(*static_cast<Behaviour*>(raw), *this);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    const Transform* parent = transform_.parent();
    RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // The whole subtree reads its new state before the first hook runs, so a parent's Awake and OnEnable see its
    // children active (and find them) and its OnDisable sees them inactive. The hooks then run parents first.
    std::vector<Ref<GameObject>> changed;
    MarkActiveInHierarchy(parentActive, changed);
    if (changed.empty()) return;
    const bool now = changed.front()->activeInHierarchy_;
    for (const Ref<GameObject>& ref : changed) {
        GameObject* object = ref.get();
        // A hook may have flipped it back; that change ran its own hooks.
        if (object && object->activeInHierarchy_ == now) object->RunActivationHooks(now);
    }
}

void GameObject::MarkActiveInHierarchy(bool parentActive, std::vector<Ref<GameObject>>& changed) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.emplace_back(this);
    for (Transform* child : transform_.children()) child->gameObject().MarkActiveInHierarchy(now, changed);
}

void GameObject::RunActivationHooks(bool active) {
    // Hooks may add components; walk a copy of what is there now.
    std::vector<Behaviour*> behaviours;
    for (const auto& c : components_) {
        if (c->isBehaviour_) behaviours.push_back(static_cast<Behaviour*>(c.get()));
    }
    for (Behaviour* b : behaviours) {
        if (activeInHierarchy_ != active) return;
        if (active) {
            runtime_->ActivateBehaviour(*b);
        } else {
            runtime_->DeactivateBehaviour(*b);
            runtime_->StopRoutinesOf(*b);
        }
    }
}

}  // namespace engine
