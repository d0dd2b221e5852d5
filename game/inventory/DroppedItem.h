// An item lying on the ground, from the drop manager's pool: thrown, it may be picked up after
// 1.2 s and settles as a trigger once it rests no higher than 2; the player within 3 units draws
// it in and takes it, all its units at once. Raw meat and raw fish on a burning campfire cook.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Renderer.h"
#include "game/data/Item.h"
#include "game/inventory/GroundPickup.h"

namespace vorrowdun {

class Inventory;

class DroppedItem : public GroundPickup {
public:
    engine::Ref<Inventory>           inventory;
    engine::Ref<engine::MeshFilter>  meshFilter;
    engine::Ref<engine::Collider>    sphereCollider;
    engine::Ref<engine::PhysicsBody> rigidbody;
    Item                             item;            // what it carries until picked up
    bool                             dropped = false; // it may be picked up
    engine::Vector3                  structScale{0.6f, 0.6f, 0.6f};
    engine::Vector3                  structRotate{-50.0f, 90.0f, 0.0f};
    float                            number2 = 2.0f; // settle height

    // A burning campfire's heat: raw meat or fish becomes one cooked piece, thrown from here.
    bool CookingItem();

protected:
    void               OnCreate() override;
    void               OnEnable() override;
    void               OnFrame() override;
    [[nodiscard]] bool Accepts() const override;
    void               Arrive() override;

private:
    engine::Routine Settle();

    engine::WaitSeconds delay05Sec{0.5f};
};

} // namespace vorrowdun
