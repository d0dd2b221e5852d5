// A walker on the walkable grid: given a destination it plans a path at once, then walks it at
// the frame's navigation step (scaled time), turning toward its way, and halts within its
// stopping distance of the path's end. Switched off it keeps its destination but not its path;
// switched on again (after a teleport, say) it stands where it was put and plans from there.
// Put off the walkable area, or on a cell an obstacle took, it steps to the nearest walkable
// cell within a small radius, or else idles until moved.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavPathFinder.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vorrowdun::engine {

class NavWorld;

class NavAgent : public Component {
public:
    NavAgent() = default;
    ~NavAgent() override;

    // Plans a path from where the agent stands to `point` and sets off along it. A quiet no-op
    // giving false while the agent is switched off or its object hidden; false too (the agent
    // stays put) while it idles off the walkable area, or for a point that is not finite.
    bool SetDestination(Vector3 point);
    // The destination it is walking to; none after Stop or before any.
    [[nodiscard]] std::optional<Vector3> Destination() const { return destination_; }
    // Halts where it stands and forgets its path and destination. Nothing stays stopped: the
    // next destination moves it again.
    void Stop();

    [[nodiscard]] float Speed() const { return speed_; }
    void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond > 0.0f ? unitsPerSecond : 0.0f; }
    // How near the path's end it halts.
    [[nodiscard]] float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance > 0.0f ? distance : 0.0f; }
    // How fast it turns toward its way, in degrees a second.
    [[nodiscard]] float AngularSpeed() const { return angularSpeed_; }
    void                SetAngularSpeed(float degreesPerSecond) {
                       angularSpeed_ = degreesPerSecond > 0.0f ? degreesPerSecond : 0.0f;
    }

    [[nodiscard]] bool          HasPath() const { return status_ != NavPathStatus::Invalid; }
    [[nodiscard]] NavPathStatus PathStatus() const { return status_; }
    // Along the path from where it stands to the path's end; 0 without a path.
    [[nodiscard]] float RemainingDistance() const;
    // The corners still ahead, the path's end last.
    [[nodiscard]] std::vector<Vector3> Corners() const;
    // Whether it stands on the walkable area (false while switched off, or idling off it).
    [[nodiscard]] bool OnWalkableArea() const { return attached_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;

    // Stands on the walkable cell it is on, or the nearest within the snap radius; else idles.
    void Attach();
    // Plans from where it stands to the destination (no path without one).
    void Plan();
    void ClearPath();
    // One step of `dt` seconds along the path.
    void Walk(float dt);
    // Whether something other than the agent moved it since it last placed itself.
    [[nodiscard]] bool MovedByOthers() const;
    void               Place(Vector3 position);

    NavWorld*              world_ = nullptr; // while switched on
    std::optional<Vector3> destination_;
    NavPathStatus          status_ = NavPathStatus::Invalid;
    std::vector<Vector3>   corners_;
    std::size_t            next_             = 0; // the corner it walks to
    std::uint64_t          plannedOn_        = 0; // grid version the path was planned on
    std::uint64_t          triedOn_          = 0; // grid version of the last failed attach
    float                  speed_            = 3.5f;
    float                  stoppingDistance_ = 0.0f;
    float                  angularSpeed_     = 360.0f;
    bool                   attached_         = false;
    bool                   warned_           = false; // logged that it idles off the walkable area
    Vector3                placed_;                   // where it last put itself
};

} // namespace vorrowdun::engine
