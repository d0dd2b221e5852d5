// A collision shape on a game object: a box, a sphere or a capsule placed by the object's
// transform (position, rotation, scale), solid or a trigger, on the object's layer. It takes part
// in physics while its object is active and it is enabled; its sizes may change at any time.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/CollisionSpace.h"
#include "engine/physics/Shape.h"

#include <cstdint>

namespace vorrowdun::engine {

class PhysicsWorld;

enum class CapsuleAxis : std::uint8_t {
    X = 0,
    Y = 1,
    Z = 2,
};

// The shapes in the object's own frame, before its transform places them.
struct BoxShape {
    Vector3 size;
    Vector3 center;
    explicit BoxShape(Vector3 size_ = Vector3::One(), Vector3 center_ = {}) : size(size_), center(center_) {}
};
struct SphereShape {
    float   radius;
    Vector3 center;
    explicit SphereShape(float radius_ = 0.5f, Vector3 center_ = {}) : radius(radius_), center(center_) {}
};
// `height` runs end to end, caps included, along `axis`.
struct CapsuleShape {
    float       radius;
    float       height;
    CapsuleAxis axis;
    Vector3     center;
    explicit CapsuleShape(float radius_ = 0.5f, float height_ = 2.0f, CapsuleAxis axis_ = CapsuleAxis::Y,
                          Vector3 center_ = {})
        : radius(radius_), height(height_), axis(axis_), center(center_) {}
};

class Collider : public Component {
public:
    explicit Collider(BoxShape box);
    explicit Collider(SphereShape sphere);
    explicit Collider(CapsuleShape capsule);
    ~Collider() override;

    [[nodiscard]] ShapeKind Kind() const { return kind_; }
    [[nodiscard]] Vector3   Center() const { return center_; }
    void                    SetCenter(Vector3 center);
    // Box size; std::logic_error on another kind.
    [[nodiscard]] Vector3 Size() const;
    void                  SetSize(Vector3 size);
    // Sphere and capsule radius; std::logic_error on a box.
    [[nodiscard]] float Radius() const;
    void                SetRadius(float radius);
    // Capsule height and axis; std::logic_error on another kind.
    [[nodiscard]] float       Height() const;
    void                      SetHeight(float height);
    [[nodiscard]] CapsuleAxis Axis() const;

    // A trigger is met by others without stopping them and reports contacts.
    [[nodiscard]] bool Trigger() const { return trigger_; }
    void               SetTrigger(bool trigger);
    // Ray casts and sphere overlaps pass through a collider that is not met by queries (a tower's
    // range, a build-grid cell); its contacts go on.
    [[nodiscard]] bool MetByQueries() const { return metByQueries_; }
    void               SetMetByQueries(bool met);
    // A trigger that moved is swept from where it stood at the previous step (see PhysicsWorld),
    // so that a fast one cannot pass through what it should meet. One that jumps from place to
    // place instead of travelling (the build grid's cell) is switched off: it meets only what
    // stands where it lands.
    [[nodiscard]] bool Swept() const { return swept_; }
    void               SetSwept(bool swept);

    // The shape where the transform puts it now.
    [[nodiscard]] Shape WorldShape() const;
    // Whether the world counts it now (its object active and itself enabled).
    [[nodiscard]] bool Live() const { return live_; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    Collider(ShapeKind kind);
    void ShapeChanged();
    void RequireKind(bool ok, const char* what) const;

    PhysicsWorld*      world_;
    CollisionSpace::Id id_    = 0;
    std::uint64_t      order_ = 0; // creation order, never reused
    std::uint64_t      run_   = 0; // bumped each time it goes live: contacts of an earlier run are gone
    ShapeKind          kind_;
    Vector3            center_;
    Vector3            size_         = Vector3::One();
    float              radius_       = 0.5f;
    float              height_       = 2.0f;
    CapsuleAxis        axis_         = CapsuleAxis::Y;
    bool               trigger_      = false;
    bool               metByQueries_ = true;
    bool               swept_        = true;
    bool               live_         = false;
    // Contacts: how many it has; whether its pairs are looked at again in the next step (and
    // where in the world's list); where it stood at the end of the last step it took part in
    // (a trigger is swept from there).
    int         contactCount_  = 0;
    bool        contactsStale_ = false;
    std::size_t staleSlot_     = 0;
    bool        stepped_       = false;
    Vector3     steppedAt_;
};

} // namespace vorrowdun::engine
