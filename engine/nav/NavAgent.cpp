/*
 * Moves an agent over the walkable grid by setting its transform. SetDestination and Walk first
 * check whether the agent was moved from outside or the grid changed since a failed try; if so,
 * Attach stands it on a cell before Plan asks the finder for corners. Walk spends a distance
 * budget along those corners and ends in Place, which records placed_ for the next check. world_
 * is set only between OnEnable and OnDisable, and Attach, Plan and Walk need it.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavWorld.h"

#include <cmath>

namespace vorrowdun::engine {
namespace {

// Closer than this the agent counts as standing where it put itself (parents round a little).
constexpr float kMoveTolerance = 1.0e-3f;

} // namespace

NavAgent::~NavAgent() {
    // OnDisable clears world_, so this acts only for an agent destroyed while still switched on.
    if (world_) world_->Remove(*this);
}

bool NavAgent::SetDestination(Vector3 point) {
    if (!world_ || !ActiveAndEnabled()) return false;
    if (!std::isfinite(point.x) || !std::isfinite(point.z)) return false;
    world_->Refresh();
    // After a failed attach, nothing is tried again until the agent is moved or the grid version
    // differs from triedOn_.
    if (MovedByOthers() || (!attached_ && world_->version_ != triedOn_)) Attach();
    if (!attached_) return false;

    // The same goal cell on an unchanged grid: the way there stands, only its end moves.
    const NavGrid& grid = world_->grid_;
    if (status_ == NavPathStatus::Complete && destination_ && plannedOn_ == world_->version_ &&
        !corners_.empty() && Flat(corners_.back()) == Flat(*destination_)) {
        const std::optional<NavCell> was = grid.CellAt(Flat(*destination_));
        const std::optional<NavCell> now = grid.CellAt(Flat(point));
        // The last leg starts at the corner before the end, or at the agent itself when only the
        // end is left; that leg alone must be clear to the new point.
        const GroundPoint            from =
            next_ + 1 < corners_.size() ? Flat(corners_[corners_.size() - 2]) : Flat(transform().Position());
        if (was && now && *was == *now && grid.Clear(from, Flat(point))) {
            destination_    = point;
            corners_.back() = {point.x, corners_.back().y, point.z};
            return true;
        }
    }
    destination_ = point;
    Plan();
    return HasPath();
}

void NavAgent::Stop() {
    destination_.reset();
    ClearPath();
}

float NavAgent::RemainingDistance() const {
    if (!HasPath()) return 0.0f;
    float       total = 0.0f;
    GroundPoint at    = Flat(transform().Position());
    for (std::size_t k = next_; k < corners_.size(); ++k) {
        total += Distance(at, Flat(corners_[k]));
        at = Flat(corners_[k]);
    }
    return total;
}

std::vector<Vector3> NavAgent::Corners() const {
    if (!HasPath()) return {};
    return {corners_.begin() + static_cast<std::ptrdiff_t>(next_), corners_.end()};
}

void NavAgent::OnEnable() {
    world_ = &GetService<NavWorld>();
    world_->Refresh();
    world_->Add(*this);
    Attach();
    if (attached_ && destination_) Plan();
}

void NavAgent::OnDisable() {
    ClearPath();
    attached_ = false;
    if (world_) world_->Remove(*this);
    world_ = nullptr;
}

void NavAgent::Attach() {
    attached_                       = false;
    const NavGrid&         grid     = world_->grid_;
    const Vector3          position = transform().Position();
    GroundPoint            at       = Flat(position);
    std::optional<NavCell> cell     = grid.CellAt(at);
    if (!cell || !grid.Walkable(*cell)) {
        cell = grid.NearestWalkable(at, NavWorld::kSnapRadius);
        if (cell) at = grid.ClampInto(*cell, at);
    }
    if (!cell) {
        ClearPath();
        triedOn_ = world_->version_;
        // Recorded on failure too; otherwise MovedByOthers could report the same move again and
        // Attach would run at each step.
        placed_  = position;
        if (!warned_) {
            Log::Warn("NavAgent on '" + gameObject().Name() + "': not on the walkable area; it waits there");
            warned_ = true;
        }
        return;
    }
    warned_   = false;
    attached_ = true;
    Place({at.x, grid.GroundHeight(*cell), at.y});
}

void NavAgent::Plan() {
    ClearPath();
    if (!destination_) return;
    const NavPath path = world_->finder_.Find(world_->grid_, Flat(transform().Position()),
                                              Flat(*destination_), NavWorld::kSnapRadius);
    status_            = path.status;
    plannedOn_         = world_->version_;
    corners_.reserve(path.corners.size());
    for (GroundPoint p : path.corners) corners_.push_back({p.x, world_->Height(p), p.y});
}

void NavAgent::ClearPath() {
    status_ = NavPathStatus::Invalid;
    corners_.clear();
    next_ = 0;
}

bool NavAgent::MovedByOthers() const {
    const Vector3 at = transform().Position();
    // Height is left out, so a change in y alone does not count. The negated test makes a NaN
    // coordinate count as moved.
    return !(std::fabs(at.x - placed_.x) <= kMoveTolerance && std::fabs(at.z - placed_.z) <= kMoveTolerance);
}

void NavAgent::Place(Vector3 position) {
    Transform& t = transform();
    if (!(t.Position() == position)) t.SetPosition(position);
    // Read back from the transform, not copied from the argument, so that rounding there is not
    // taken for a move by others.
    placed_ = t.Position();
}

void NavAgent::Walk(float dt) {
    // Put somewhere else by other code (a teleport without switching off): stand there anew.
    if (MovedByOthers() || (!attached_ && world_->version_ != triedOn_)) {
        Attach();
        if (attached_ && destination_) Plan();
    }
    if (!attached_ || !HasPath() || !(dt > 0.0f) || speed_ <= 0.0f) return;
    // At speed 3.5 and dt 0.02 a step is 0.07; with 1.05 left and a stopping distance of 1, only
    // 0.05 is walked.
    float budget = std::min(speed_ * dt, RemainingDistance() - stoppingDistance_);
    if (!(budget > 0.0f)) return; // arrived

    GroundPoint at = Flat(placed_);
    GroundPoint heading;
    while (budget > 0.0f) {
        const GroundPoint corner = Flat(corners_[next_]);
        const GroundPoint leg    = corner - at;
        const float       length = leg.Magnitude();
        if (length > 0.0f) heading = leg / length;
        if (length > budget) {
            at = at + leg * (budget / length);
            break;
        }
        at = corner;
        budget -= length;
        // next_ stays on the last corner, so corners_[next_] remains valid and RemainingDistance
        // still measures to the path's end.
        if (next_ + 1 >= corners_.size()) break;
        ++next_;
    }

    Transform& t = transform();
    if (heading.SqrMagnitude() > 0.0f) {
        const Quaternion facing = Quaternion::LookRotation({heading.x, 0.0f, heading.y});
        // The turn is limited per step, 7.2 degrees at 360 a second and dt 0.02, but the move does
        // not wait for it.
        t.SetRotation(Quaternion::RotateTowards(t.Rotation(), facing, angularSpeed_ * dt));
    }
    Place({at.x, world_->Height(at), at.y});
}

} // namespace vorrowdun::engine
