// Where an object is: its parent, children and local placement, and the world pose they make.
// Every object has exactly one; world poses are cached and every change is tracked for physics.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

class GameObject;
class PhysicsWorld;

class Transform {
public:
    Transform(const Transform&)            = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }

    // Hierarchy. `keepWorld` keeps the world pose (else the local values stay as they are).
    [[nodiscard]] Transform* Parent() const { return parent_; }
    void                     SetParent(Transform* parent, bool keepWorld = true);
    [[nodiscard]] int        ChildCount() const { return static_cast<int>(children_.size()); }
    // The child at `index`; std::out_of_range outside 0..ChildCount()-1.
    [[nodiscard]] Transform* GetChild(int index) const;
    // The descendant at a path of child names ("Model/Actor_Face"), inactive ones included;
    // nullptr when there is none.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool       IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] Transform& Root();
    [[nodiscard]] int        SiblingIndex() const;

    // World pose.
    [[nodiscard]] Vector3    Position() const;
    void                     SetPosition(Vector3 world);
    [[nodiscard]] Quaternion Rotation() const;
    void                     SetRotation(Quaternion world);
    [[nodiscard]] Vector3    EulerAngles() const { return Rotation().EulerAngles(); }
    void                     SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::FromEuler(degrees)); }
    // The world scale, ignoring skew from rotated parents.
    [[nodiscard]] Vector3 LossyScale() const;

    // Local placement, relative to the parent.
    [[nodiscard]] Vector3    LocalPosition() const { return localPosition_; }
    void                     SetLocalPosition(Vector3 v);
    [[nodiscard]] Quaternion LocalRotation() const { return localRotation_; }
    void                     SetLocalRotation(Quaternion q);
    [[nodiscard]] Vector3    LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::FromEuler(degrees)); }
    [[nodiscard]] Vector3 LocalScale() const { return localScale_; }
    void                  SetLocalScale(Vector3 v);

    // The object's own axes in the world: +z, +x, +y.
    [[nodiscard]] Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    [[nodiscard]] Vector3 Right() const { return Rotation() * Vector3::Right(); }
    [[nodiscard]] Vector3 Up() const { return Rotation() * Vector3::Up(); }

    // Turns +z toward a world point, keeping +y as near world up as it can.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    // Moves by a world offset.
    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    // Turns by Euler degrees about the object's own axes.
    void Rotate(Vector3 eulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternion::FromEuler(eulerDegrees));
    }

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const {
        return Rotation().Inverse() * world;
    }

    // Bumped whenever the world pose changes, through this transform or an ancestor.
    [[nodiscard]] std::uint64_t Version() const { return version_; }

    // Handles to a transform live as long as its object.
    [[nodiscard]] const std::shared_ptr<ObjectControl>& HandleControl() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class ObjectIndex;
    friend class PhysicsWorld;
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    void Changed();           // marks this subtree's world pose stale and records it
    void UpdateWorld() const; // refreshes the cached world pose

    GameObject*             owner_;
    Transform*              parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3                 localPosition_;
    Quaternion              localRotation_;
    Vector3                 localScale_ = Vector3::One();

    mutable bool       stale_ = true;
    mutable Vector3    worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3    worldScale_ = Vector3::One();
    std::uint64_t      version_    = 0;
    std::uint64_t      placement_  = 0;     // when it was put last among its siblings (find order)
    bool               recorded_   = false; // in the engine's change list
    // Colliders registered on this transform. Physics keeps it, so that its sync passes over the
    // many moving transforms that carry none (animated limbs) without looking them up.
    int colliders_ = 0;
};

} // namespace vorrowdun::engine
