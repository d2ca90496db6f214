/*
 * Computes where each object sits in a tree of transforms. Only values relative to the parent are
 * stored; world position, rotation and scale are worked out on each call by walking up parent_, so
 * moving a parent needs no update of its children. World setters run the same walk backwards and
 * store a local result. The tree is held twice, as parent_ and as the parent's ordered children_,
 * and both sides must change together, as SetParent and DetachFromParent do.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {
namespace {
// A divisor within 1e-12 of zero gives 0, so a flattened axis yields no infinities or NaNs.
float SafeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; }
}  // namespace

void Transform::localPosition(Vector3 p) { localPosition_ = p; }

void Transform::localEulerAngles(Vector3 degrees) {
    // The angles are kept exactly as given, so 370 stays 370 here, while localRotation(q) derives
    // them from the quaternion.
    localEuler_ = degrees;
    localRotation_ = Quaternion::Euler(degrees);
}

void Transform::localRotation(Quaternion q) {
    localRotation_ = q;
    localEuler_ = q.eulerAngles();
}

void Transform::localScale(Vector3 s) { localScale_ = s; }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::position(Vector3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World rotation is parent * local, so the parent's inverse goes on the left. Storing through
// localRotation keeps the Euler angles in step.
void Transform::rotation(Quaternion q) { localRotation(parent_ ? parent_->rotation().inverse() * q : q); }

Vector3 Transform::lossyScale() const {
    // Scales multiply axis by axis up the chain; rotations between the levels play no part.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::right() const { return rotation() * Vector3{1.0f, 0.0f, 0.0f}; }
Vector3 Transform::up() const { return rotation() * Vector3{0.0f, 1.0f, 0.0f}; }

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position x 10, local x 1
    // becomes 12.
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the outermost ancestor first, then this level in reverse order: 12 - 10 = 2, and 2 /
    // 2 = 1.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = localRotation_.inverse() * (inParent - localPosition_);
    return {SafeDiv(unrotated.x, localScale_.x), SafeDiv(unrotated.y, localScale_.y),
            SafeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(Vector3 local) const { return rotation() * local; }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Moving under itself or a descendant would close a loop, and the walks up parent_ would never
    // end.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
    // The removal of a dying tree has already collected its members; a change now would leave a member behind or
    // an outsider pointing at a freed parent.
    if (owner_->beingRemoved_) {
        Log("SetParent: '" + owner_->name() + "' is being destroyed and stays where it is");
        return;
    }
    if (newParent && newParent->owner_->beingRemoved_) {
        Log("SetParent: '" + newParent->owner_->name() + "' is being destroyed; '" + owner_->name() +
            "' was not moved under it");
        return;
    }
    // Read before detaching, since these getters go through the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    }
    if (worldPositionStays) {
        position(worldPos);
        rotation(worldRot);
        if (parent_) {
            const Vector3 ps = parent_->lossyScale();
            // World scale 6 under a parent of scale 3 is stored as 2.
            localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
        } else {
            localScale_ = worldScale;
        }
    }
    owner_->runtime().OnReparented(*owner_);
    // A root has no parent to switch it off, so it counts as having an active one.
    owner_->RefreshActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // When the rest of the path fails under this child, the search goes on to later siblings
        // of the same name.
        if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Taken out first, so index counts among the others: moving A to 1 in A, B, C gives B, A, C.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // childCount() still includes this transform, so it is one too high after the removal, and the
    // clamp brings it to the end.
    if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
