// Moves a character (the player) by game code's request: walking with gravity, stopped and slid
// along by solid colliders, snapped down onto ground it walks off by a little, and grounded
// while it stands on a surface no steeper than its slope limit. Its shape is the first solid
// collider of its object. Setting the transform's position teleports it.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <cstdint>

namespace vorrowdun::engine {

class CharacterMover : public Component {
public:
    // Walks at `velocity` units per second (its vertical part ignored) over this frame's scaled
    // time, falling under the world's gravity while not grounded. Nothing moves while the time
    // scale is 0.
    void Walk(Vector3 velocity);
    // Moves by `offset` at once, without gravity.
    void Move(Vector3 offset);

    [[nodiscard]] bool Grounded() const { return grounded_; }
    // The speed it is falling at (0 on the ground).
    [[nodiscard]] float FallSpeed() const { return -verticalSpeed_; }

    // The steepest surface, in degrees from flat, that counts as ground.
    [[nodiscard]] float SlopeLimit() const { return slopeLimit_; }
    void                SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    // How far down it follows the ground when a walk steps off a ledge.
    [[nodiscard]] float SnapDistance() const { return snapDistance_; }
    void                SetSnapDistance(float distance) { snapDistance_ = distance; }

protected:
    void OnDisable() override;

private:
    // One move with collisions; true when it touched ground.
    bool MoveBy(Vector3 offset);
    void NoticeTeleport();

    float         slopeLimit_    = 45.0f;
    float         snapDistance_  = 0.3f;
    float         verticalSpeed_ = 0.0f;
    bool          grounded_      = false;
    bool          placed_        = false; // knows where it left its transform
    std::uint64_t version_       = 0;
};

} // namespace vorrowdun::engine
