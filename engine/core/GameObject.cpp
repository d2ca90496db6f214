#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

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
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) runtime_->OnBehaviourAttached(*behaviour, *this);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    const Transform* parent = transform_.parent();
    RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Hooks may add components or children; walk copies of what is there now.
    std::vector<Behaviour*> behaviours;
    for (const auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    }
    for (Behaviour* b : behaviours) {
        if (now) {
            runtime_->ActivateBehaviour(*b);
        } else {
            runtime_->DeactivateBehaviour(*b);
            runtime_->StopRoutinesOf(*b);
        }
    }
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy(activeInHierarchy_);
}

}  // namespace engine
