/*
 * Moves a character's solid shapes piece by piece, pushing them out of what they meet, and reads
 * from those pushes whether it stands on ground. Walking adds gravity and a snap down to this
 * shared move. A transform version other than the one stored after the last move means it was
 * placed from elsewhere, which ends its fall.
 */
#include "engine/physics/CharacterMover.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorrowdun::engine {

void CharacterMover::Walk(Vector3 velocity) {
    const float dt = Time::Delta();
    // Written this way round so that a NaN step returns too.
    if (!(dt > 0.0f)) return;
    NoticeTeleport();
    const float g = CurrentPhysics().Gravity().y;
    // On the ground gravity only presses it down, so that it keeps touching the ground.
    if (grounded_) verticalSpeed_ = 0.0f;
    // The speed grows before the move: with gravity -10 and steps of 0.1, a fall from rest covers
    // 0.1, then 0.2.
    verticalSpeed_ += g * dt;
    const bool wasGrounded = grounded_;
    grounded_              = MoveBy({velocity.x * dt, verticalSpeed_ * dt, velocity.z * dt});
    if (!grounded_ && wasGrounded && snapDistance_ > 0.0f) {
        // Walked off a small step: follow the ground down if it is near, else fall.
        Transform&    t    = transform();
        const Vector3 from = t.Position();
        if (MoveBy({0.0f, -snapDistance_, 0.0f})) {
            grounded_ = true;
        } else {
            // No ground within reach, so the probe is undone. Storing the version marks this write
            // as its own; otherwise the next call would take it for a teleport and lose the fall
            // speed.
            t.SetPosition(from);
            version_ = t.Version();
        }
    }
    if (grounded_) verticalSpeed_ = 0.0f;
}

void CharacterMover::Move(Vector3 offset) {
    NoticeTeleport();
    grounded_ = MoveBy(offset);
    if (grounded_ && verticalSpeed_ < 0.0f) verticalSpeed_ = 0.0f;
}

void CharacterMover::NoticeTeleport() {
    Transform& t = transform();
    if (placed_ && t.Version() != version_) {
        verticalSpeed_ = 0.0f;
        grounded_      = false;
    }
}

bool CharacterMover::MoveBy(Vector3 offset) {
    PhysicsWorld& world = CurrentPhysics();
    world.Sync();
    Transform&               t      = transform();
    const Vector3            start  = t.Position();
    std::vector<Shape>       shapes = world.SolidShapes(gameObject());
    std::vector<Penetration> pushes;
    // A surface's normal has the cosine of its slope as height: a limit of 45 degrees gives about
    // 0.7071, less a small tolerance for surfaces right at the limit.
    const float              minY = std::cos(Clamp(slopeLimit_, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f;

    const int     pieces = PhysicsWorld::Pieces(shapes, offset, 64);
    const Vector3 piece  = offset / static_cast<float>(pieces);

    Vector3 moved;
    bool    ground = false; // during the last piece
    for (int i = 0; i < pieces; ++i) {
        for (Shape& s : shapes) s.Translate(piece);
        moved += piece + world.PushOut(shapes, t, gameObject().Layer(), pushes);
        ground = std::any_of(pushes.begin(), pushes.end(),
                             [&](const Penetration& p) { return p.normal.y >= minY; });
    }
    if (!(moved == Vector3::Zero())) t.SetPosition(start + moved);
    version_ = t.Version();
    placed_  = true;
    return ground;
}

void CharacterMover::OnDisable() {
    verticalSpeed_ = 0.0f;
    grounded_      = false;
}

} // namespace vorrowdun::engine
