// An obstacle on the walkable grid: a box footprint on the object (a water pool while liquid, a
// closed door, a wall or any other structure). While it is switched on and its object shown it
// counts on every cell it covers; overlapping obstacles each count, and a cell is walkable again
// only when none is left on it.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavGrid.h"

#include <cstdint>
#include <optional>

namespace vorrowdun::engine {

class NavWorld;

class NavObstacle : public Component {
public:
    // A box in the object's own frame; its x and z sizes make the footprint (y is not used).
    explicit NavObstacle(Vector3 size = Vector3::One(), Vector3 center = {});
    ~NavObstacle() override;

    [[nodiscard]] Vector3 Size() const { return size_; }
    void                  SetSize(Vector3 size);
    [[nodiscard]] Vector3 Center() const { return center_; }
    void                  SetCenter(Vector3 center);

    // The footprint where the transform puts it now (scaled, and turned about the vertical).
    [[nodiscard]] NavFootprint Footprint() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;

    Vector3                     size_;
    Vector3                     center_;
    NavWorld*                   world_ = nullptr;   // while switched on
    std::optional<NavFootprint> applied_;           // what it covers on the grid now
    std::uint64_t               placedVersion_ = 0; // the transform's version when applied
};

} // namespace vorrowdun::engine
