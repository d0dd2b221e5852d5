// The walkable grid: square cells over the ground, each with the height of the ground under it
// and a count of the obstacles standing on it, and the connected regions of walkable cells that
// tell at once whether one cell can be reached from another. Plain values; no engine needed.
#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vorrowdun::engine {

// A point or size on the ground: x is the world's x, y is the world's z.
using GroundPoint = Vector2;

// The point of the ground under a point of the world.
[[nodiscard]] constexpr GroundPoint Flat(Vector3 v) {
    return {v.x, v.z};
}

// A rectangle on the ground that an obstacle covers: its centre, its half sizes along its own
// axes, and its own x axis in the world as a unit vector (its z axis is that turned a quarter).
struct NavFootprint {
    GroundPoint center;
    GroundPoint half;
    GroundPoint axis{1.0f, 0.0f};

    bool operator==(const NavFootprint&) const = default;
};

// A box of ground whose top is walked on, in world bounds.
struct NavGroundBox {
    Vector3 min;
    Vector3 max;
};

struct NavCell {
    int  x                                = 0;
    int  z                                = 0;
    bool operator==(const NavCell&) const = default;
};

// Cells x0..x1, z0..z1, both ends included; empty when x1 < x0.
struct NavCellRect {
    int x0 = 0;
    int z0 = 0;
    int x1 = -1;
    int z1 = -1;

    [[nodiscard]] bool Empty() const { return x1 < x0 || z1 < z0; }
    [[nodiscard]] bool Contains(NavCell c) const { return c.x >= x0 && c.x <= x1 && c.z >= z0 && c.z <= z1; }
    [[nodiscard]] bool Overlaps(const NavCellRect& o) const {
        return !Empty() && !o.Empty() && x0 <= o.x1 && o.x0 <= x1 && z0 <= o.z1 && o.z0 <= z1;
    }
    // The smallest rectangle holding both.
    [[nodiscard]] NavCellRect Union(const NavCellRect& o) const;
};

class NavGrid {
public:
    // The most cells a side may have; a larger ground is cut down to this (from its low corner).
    static constexpr int kMaxSide = 2048;

    // A grid of no cells.
    NavGrid() = default;
    // A grid of `width` x `depth` cells of `cellSize`, no ground and no obstacles yet; cell
    // (0, 0) is centred on `origin`.
    NavGrid(GroundPoint origin, int width, int depth, float cellSize);
    // The cells whose centres lie over a box (edges count), with the highest top among the boxes
    // over each as its height; cell centres fall on whole multiples of `cellSize`. Boxes that are
    // not finite are left out.
    [[nodiscard]] static NavGrid FromGround(const std::vector<NavGroundBox>& boxes, float cellSize);

    [[nodiscard]] int         Width() const { return width_; }
    [[nodiscard]] int         Depth() const { return depth_; }
    [[nodiscard]] float       CellSize() const { return cellSize_; }
    [[nodiscard]] GroundPoint Origin() const { return origin_; }
    [[nodiscard]] bool        Contains(NavCell c) const {
               return c.x >= 0 && c.x < width_ && c.z >= 0 && c.z < depth_;
    }
    [[nodiscard]] int     Index(NavCell c) const { return c.z * width_ + c.x; }
    [[nodiscard]] NavCell CellOf(int index) const { return {index % width_, index / width_}; }

    // The cell holding the point; none outside the grid or for a point that is not finite.
    [[nodiscard]] std::optional<NavCell> CellAt(GroundPoint p) const;
    // The cell nearest the point, the point brought inside the grid first; none on a grid of no
    // cells or for a point that is not finite.
    [[nodiscard]] std::optional<NavCell> NearestCell(GroundPoint p) const;
    [[nodiscard]] GroundPoint            Center(NavCell c) const;
    // The point of the cell nearest `p`, kept a little inside its edges.
    [[nodiscard]] GroundPoint ClampInto(NavCell c, GroundPoint p) const;

    // Ground and obstacles of one cell; std::out_of_range outside the grid.
    void                SetGround(NavCell c, float height);
    [[nodiscard]] bool  HasGround(NavCell c) const;
    [[nodiscard]] float GroundHeight(NavCell c) const;
    [[nodiscard]] int   Blockers(NavCell c) const;
    // Ground with no obstacle on it. False outside the grid.
    [[nodiscard]] bool Walkable(NavCell c) const { return Contains(c) && walkable_[Index(c)] != 0; }
    [[nodiscard]] bool WalkableAt(int index) const { return walkable_[index] != 0; }
    // The cells laid out for searches that jump along straight runs: a border of cells that are
    // never walkable round the grid, so that a walk over neighbours needs no bounds test (cell
    // (x, z) is at (z + 1) * PaddedWidth() + x + 1), and a byte a cell of JumpBits.
    enum JumpBits : std::uint8_t {
        kJumpWalkable = 1,
        // A run going that way must stop here: a cell beside it is walkable and the one behind
        // that is not, so a shortest way may turn here.
        kStopEast  = 2,  // toward +x
        kStopWest  = 4,  // toward -x
        kStopNorth = 8,  // toward +z
        kStopSouth = 16, // toward -z
    };
    [[nodiscard]] const std::uint8_t* JumpCells() const { return jump_.data(); }
    [[nodiscard]] int                 PaddedWidth() const { return width_ + 2; }

    // The cells the footprint covers: those whose square it overlaps by more than a touch.
    [[nodiscard]] std::vector<NavCell> Covered(const NavFootprint& footprint) const;
    // Puts one more obstacle on every cell the footprint covers (delta +1) or takes one off (-1),
    // and gives the rectangle of cells whose walkability changed (empty when none did).
    NavCellRect Cover(const NavFootprint& footprint, int delta);
    // Changes whenever any cell's walkability changes; no two grids share one unless one is a
    // copy of the other as it stands.
    [[nodiscard]] std::uint64_t Version() const { return version_; }

    // The connected region of a walkable cell (cells joined through their four sides; a step
    // across a corner needs both side cells walkable, so it joins nothing more); -1 for any
    // other cell. Two cells share a region exactly when they have the same number; the numbers
    // are not dense, and may change when walkability does. After an obstacle came or went the
    // regions are brought up to date around it alone: cells it opened join the regions beside
    // them, and where it closed cells the regions are worked out again over the whole grid only
    // when the ways round it within a few cells do not keep them joined.
    [[nodiscard]] int Region(NavCell c) const;

    // Whether a body moving from a to b in a straight line crosses walkable cells only (passing
    // exactly through a corner needs both cells beside it walkable).
    [[nodiscard]] bool Clear(GroundPoint a, GroundPoint b) const;

    // The walkable cell whose centre is nearest `p` and at most `radius` from it; with a region,
    // only cells of that region count. Of equal distances the first found (nearer rings first) wins.
    [[nodiscard]] std::optional<NavCell> NearestWalkable(GroundPoint p, float radius,
                                                         std::optional<int> region = std::nullopt) const;

private:
    [[nodiscard]] static std::uint64_t NextVersion();
    void                               SetWalkable(int index, bool on);
    // The stop bits of the padded cell `p`, worked out from its neighbours.
    void SetStops(int p);
    // Brings the regions up to date with the changes of walkability since they were last known.
    void Settle() const;
    void Relabel() const;
    // Labels the cells opened in `r`, joining the regions beside them.
    void LabelOpened(const NavCellRect& r) const;
    // Whether the regions about the cells closed in `r` are still each joined up, by ways that
    // stay near it.
    [[nodiscard]] bool        StillJoined(const NavCellRect& r) const;
    [[nodiscard]] int         Root(int label) const;
    [[nodiscard]] NavCellRect All() const { return {0, 0, width_ - 1, depth_ - 1}; }
    // Calls `visit` with each of the four cells beside cell `i` that lie within `r`.
    template <class Visit> void Sides(int i, const NavCellRect& r, Visit&& visit) const {
        const int x = i % width_, z = i / width_;
        if (x > r.x0) visit(i - 1);
        if (x < r.x1) visit(i + 1);
        if (z > r.z0) visit(i - width_);
        if (z < r.z1) visit(i + width_);
    }
    void                      Join(int a, int b) const;
    void                      ChangeCount(int index, int delta, NavCellRect& changed);
    [[nodiscard]] NavCellRect Bounds(const NavFootprint& footprint) const;
    [[nodiscard]] bool        Overlaps(NavCell c, const NavFootprint& footprint) const;

    GroundPoint                origin_;
    int                        width_    = 0;
    int                        depth_    = 0;
    float                      cellSize_ = 1.0f;
    std::vector<float>         height_;
    std::vector<std::uint8_t>  ground_;
    std::vector<std::uint16_t> blockers_;
    std::vector<std::uint8_t>  walkable_;
    std::vector<std::uint8_t>  jump_;
    std::uint64_t              version_ = NextVersion();

    // A label per cell (-1 where it is not walkable); labels that met are joined in a
    // disjoint-set forest, whose roots are the region numbers.
    mutable std::vector<std::int32_t> region_;
    mutable std::vector<std::int32_t> labelParent_;
    mutable std::vector<NavCellRect>  changes_; // where walkability changed since the regions
    mutable std::vector<std::int32_t> queue_;
    mutable std::vector<std::int32_t> seen_; // the marks of StillJoined's walks, per cell
    mutable std::int32_t              seenMark_     = 0;
    mutable bool                      regionsStale_ = true;
};

} // namespace vorrowdun::engine
