// Paths on the walkable grid: where a destination leads (the point itself, the walkable ground
// beside it, or the nearest point that can be reached), the cells between (A* over eight
// neighbours, never cutting a blocked corner) and the corners a walker turns at.
#pragma once

#include "engine/nav/NavGrid.h"

#include <cstdint>
#include <vector>

namespace vorrowdun::engine {

enum class NavPathStatus : std::uint8_t {
    Complete = 0, // ends at the destination, or on the walkable ground beside it
    Partial  = 1, // the destination cannot be reached: ends at the nearest point that can
    Invalid  = 2, // no path (none asked for, or the walker stands on no walkable cell)
};

struct NavPath {
    NavPathStatus            status = NavPathStatus::Invalid;
    std::vector<GroundPoint> corners; // after the start; the last is where the path ends
};

class NavPathFinder {
public:
    // A path from `from`, which must lie on a walkable cell, toward `to`:
    // - `to` on walkable ground that can be reached: Complete, ending at `to`;
    // - `to` on no walkable ground (an obstacle, a pool, beyond the ground) with reachable ground
    //   within `snapRadius` about as near as any walkable ground there: Complete, ending there;
    // - otherwise Partial, ending at the reachable point nearest `to`.
    // The unreachable case costs no more than a reachable one: regions tell at once, and the
    // search runs to the nearest reachable point only.
    [[nodiscard]] NavPath Find(const NavGrid& grid, GroundPoint from, GroundPoint to, float snapRadius);

    // Cells the last search expanded.
    [[nodiscard]] int Expanded() const { return expanded_; }

private:
    struct Open {
        float f;
        float g;
        int   cell;
    };
    // The cells from `start` to `goal`, both included; they share a region.
    void Search(const NavGrid& grid, int start, int goal);
    // Pulls the cell chain tight: keeps a cell's centre only where the straight way is blocked.
    void Corners(const NavGrid& grid, GroundPoint from, GroundPoint end, std::vector<GroundPoint>& out) const;

    // What a search knows of a cell, valid only when `seen` is this search's number.
    struct Node {
        float         cost   = 0.0f;
        std::int32_t  parent = -1;
        std::uint32_t seen   = 0; // the search that last reached the cell
        std::uint32_t closed = 0; // the search that last expanded it
    };

    std::vector<Node>         nodes_;
    std::uint32_t             search_ = 0;
    std::vector<Open>         open_;
    std::vector<std::int32_t> chain_;
    int                       expanded_ = 0;
};

} // namespace vorrowdun::engine
