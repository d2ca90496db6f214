#pragma once
// Template objects: a named builder that creates a fresh object tree each time it is instantiated.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

class Prefab {
  public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    /// The builder fills in the root (name, components, children). Awake of everything it creates waits until it
    /// returns, so the builder can set fields that Awake reads.
    Prefab(std::string name, Builder builder)
        : data_(std::make_shared<Data>(Data{std::move(name), std::move(builder)})) {}

    const std::string& name() const;
    explicit operator bool() const { return static_cast<bool>(data_); }
    void Build(GameObject& root) const { data_->builder(root); }

  private:
    struct Data {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<const Data> data_;
};

class Transform;

/// Builds the prefab as a new object named like the prefab. A null prefab gives nullptr and a log line.
GameObject* Instantiate(const Prefab& prefab, Vector3 position = {}, Quaternion rotation = {},
                        Transform* parent = nullptr);
/// Builds the prefab under `parent` at its local origin, like instantiating into a parent in place.
GameObject* Instantiate(const Prefab& prefab, Transform* parent);

/// Removes the object and its children at the end of the frame, or after `delaySeconds` of game time.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
/// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
