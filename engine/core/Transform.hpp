#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.

#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values (relative to the parent).
    Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 p);
    /// Degrees, exactly as last set (not wrapped); z is the 2D rotation.
    Vector3 localEulerAngles() const { return localEuler_; }
    void localEulerAngles(Vector3 degrees);
    Quaternion localRotation() const { return localRotation_; }
    void localRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 s);

    // World values, through the parent chain.
    Vector3 position() const;
    void position(Vector3 p);
    Quaternion rotation() const;
    void rotation(Quaternion q);
    /// World euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(Vector3 degrees) { rotation(Quaternion::Euler(degrees)); }
    /// Product of the scales up the chain (exact while no ancestor is rotated about x or y).
    Vector3 lossyScale() const;

    /// The local x and y axes in world space (unit length).
    Vector3 right() const;
    Vector3 up() const;

    void Translate(Vector3 delta) { position(position() + delta); }
    /// Adds degrees to the local euler angles.
    void Rotate(Vector3 degrees) { localEulerAngles(localEuler_ + degrees); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept, otherwise the local
    /// values are. A null parent makes the object a root. Parenting under a descendant is refused.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    void parent(Transform* p) { SetParent(p, true); }
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The i-th child in sibling order; nullptr when out of range.
    Transform* GetChild(int index) const;
    /// A direct child by name, or a path of names separated by '/'; includes inactive children.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& children() const { return children_; }

  private:
    friend class GameObject;
    friend class Runtime;
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
