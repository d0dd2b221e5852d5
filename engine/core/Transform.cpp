/*
 * Computes world poses lazily from local placement. Each setter stores a local value and calls
 * Changed, which marks the whole subtree stale and records it with the current engine; the next
 * world read goes through UpdateWorld, which refreshes the ancestors first. Because marking goes
 * down and refreshing goes up, a transform that is not stale has no stale ancestor, so its cache
 * can be returned at once. World setters first convert their value into the parent's frame.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/ObjectIndex.h"

#include <stdexcept>

namespace vorrowdun::engine {

namespace {

// A zero scale axis has no inverse; giving 0 keeps the division from producing an infinity or NaN.
float SafeDivide(float v, float by) {
    return by == 0.0f ? 0.0f : v / by;
}

Vector3 Unscale(Vector3 v, Vector3 scale) {
    return {SafeDivide(v.x, scale.x), SafeDivide(v.y, scale.y), SafeDivide(v.z, scale.z)};
}

} // namespace

const std::shared_ptr<ObjectControl>& Transform::HandleControl() const {
    return owner_->HandleControl();
}

Transform* Transform::GetChild(int index) const {
    return At(children_, index, "child index");
}

// Takes the first child of each name and does not go back: if two children are called A and just
// the second holds B, "A/B" gives nullptr. An empty path gives nullptr too, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash      = path.find('/');
        const auto name       = path.substr(0, slash);
        path                  = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->owner_->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// Counts a transform as its own child, so the check in SetParent also refuses an object as its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::SiblingIndex() const {
    if (parent_) {
        for (std::size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i] == this) return static_cast<int>(i);
    } else if (const Scene* s = owner_->GetScene()) {
        const auto& roots = s->RootObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == owner_) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        throw std::invalid_argument("cannot put '" + owner_->Name() + "' under itself");
    }
    // Read before the links change, as the old parent is part of this pose.
    const Vector3    position = Position();
    const Quaternion rotation = Rotation();
    const Vector3    scale    = LossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        owner_->scene_->RemoveRoot(*owner_);
    }
    parent_    = parent;
    placement_ = ObjectIndex::NextPlacement();
    if (parent) {
        parent->children_.push_back(this);
    } else {
        owner_->scene_->roots_.push_back(owner_);
    }
    if (keepWorld) {
        // Solves the saved world pose for the new parent: world scale 6 under a parent of scale 2
        // becomes local scale 3.
        if (parent) {
            localRotation_ = parent->Rotation().Inverse() * rotation;
            localPosition_ = parent->InverseTransformPoint(position);
            localScale_    = Unscale(scale, parent->LossyScale());
        } else {
            localPosition_ = position;
            localRotation_ = rotation;
            localScale_    = scale;
        }
    }
    // Needed even without keepWorld, as the same local values give another pose under another
    // parent.
    Changed();
    Engine::Current().Reparented(*owner_);
}

void Transform::UpdateWorld() const {
    if (!stale_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldScale_    = Scale(parent_->worldScale_, localScale_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // A child at local x 3 under an unrotated parent at x 10 with scale 2 lands at 10 + 2 * 3
        // = 16.
        worldPosition_ =
            parent_->worldPosition_ + parent_->worldRotation_ * Scale(parent_->worldScale_, localPosition_);
    } else {
        worldScale_    = localScale_;
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
    }
    stale_ = false;
}

// Does not stop at a subtree that is already stale: each change has to raise version_ throughout
// it.
void Transform::Changed() {
    stale_ = true;
    ++version_;
    Engine::Current().RecordTransformChange(*this);
    for (Transform* child : children_) child->Changed();
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Changed();
}

void Transform::SetRotation(Quaternion world) {
    localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
    Changed();
}

void Transform::SetLocalPosition(Vector3 v) {
    localPosition_ = v;
    Changed();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Changed();
}

void Transform::SetLocalScale(Vector3 v) {
    localScale_ = v;
    Changed();
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - Position();
    if (direction.SqrMagnitude() == 0.0f) return; // no direction: keep the facing
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Scale(worldScale_, local);
}

// Undoes TransformPoint in reverse order: with position 10, scale 2 and no rotation, 16 becomes 16
// - 10 = 6, then 6 / 2 = 3. An axis with zero scale gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    return Unscale(worldRotation_.Inverse() * (world - worldPosition_), worldScale_);
}

} // namespace vorrowdun::engine
