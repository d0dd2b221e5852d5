// Paths on the walkable grid: where a destination leads (the point itself, the walkable ground
// beside it, or the nearest point that can be reached), the cells between (a shortest way over
// eight neighbours, never cutting a blocked corner) and the corners a walker turns at.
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
    // How the cells between are searched; both find a shortest way.
    enum class Method : std::uint8_t {
        JumpPoints = 0, // A* that jumps along straight and diagonal runs, expanding only the cells
                        // where a way can turn (the default: several times faster on open maps)
        Cells = 1,      // plain A*, expanding cell by cell
    };

    explicit NavPathFinder(Method method = Method::JumpPoints) : method_(method) {}
    [[nodiscard]] Method GetMethod() const { return method_; }
    void                 SetMethod(Method method) { method_ = method; }

    // A path from `from`, which must lie on a walkable cell, toward `to`:
    // - `to` on walkable ground that can be reached: Complete, ending at `to`;
    // - `to` on no walkable ground (an obstacle, a pool, beyond the ground) with reachable ground
    //   within `snapRadius` about as near as any walkable ground there: Complete, ending there;
    // - otherwise Partial, ending at the reachable point nearest `to`.
    // The unreachable case costs no more than a reachable one: regions tell at once, and the
    // search runs to the nearest reachable point only.
    [[nodiscard]] NavPath Find(const NavGrid& grid, GroundPoint from, GroundPoint to, float snapRadius);

    // Cells the last search expanded (jump points for Method::JumpPoints).
    [[nodiscard]] int Expanded() const { return expanded_; }
    // The length of the last search's way, from cell centre to centre in cells.
    [[nodiscard]] float WayLength() const { return wayLength_; }

private:
    // A cell waiting in the open list. `key` orders it: the estimate's bits above, those of the
    // cost so far turned over below, so that of equal estimates the one farther along comes first
    // (the bits of floats of 0 or more order as their values do).
    struct Open {
        std::uint64_t key;
        float         g;
        std::int32_t  cell;
    };
    void Push(float f, float g, int cell);
    Open Pop();
    // Reaches `cell` from `parent` at `cost`, unless it was reached as cheaply; `estimate` is
    // what is left from it to the goal.
    void Reach(int cell, int parent, float cost, float estimate);
    // The next cell to expand, and its cost, now closed; false once none is left.
    [[nodiscard]] bool Next(int& cell, float& cost);
    // The cells from the start to `goal` by their parents, onto `out`; false (and nothing) when
    // the search did not get there.
    bool Trace(int goal, std::vector<std::int32_t>& out);
    // The cells from `start` to `goal`, both included, into chain_; they share a region.
    void Search(const NavGrid& grid, int start, int goal);
    void SearchCells(const NavGrid& grid, int start, int goal);
    void SearchJumps(const NavGrid& grid, int start, int goal);
    // How many steps `d` from padded cell `i` the first jump point lies, or 0 when there is none
    // before a blocked cell; `stop` is the grid's stop bit of that direction.
    [[nodiscard]] int JumpStraight(int i, int d, std::uint8_t stop, int goal) const;
    // Where a search goes: the padded cell and its column and row.
    struct Goal {
        int cell, x, z, paddedWidth;
    };
    // Runs from padded cell `i` at (x, z), reached at cost `g`, along the diagonal step
    // (sx, sz), and reaches the jump points it finds.
    void JumpDiagonal(int i, int x, int z, int sx, int sz, float g, const Goal& goal);
    // A fresh search over `cells` nodes.
    void Begin(std::size_t cells);
    // Pulls the cell chain tight: keeps a cell's centre only where the straight way is blocked.
    void Corners(const NavGrid& grid, GroundPoint from, GroundPoint end, std::vector<GroundPoint>& out) const;

    // What a search knows of a cell: `mark` says whether this search reached it (Seen) or
    // expanded it (Closed); cost and parent are valid only once it was reached.
    struct Node {
        float         cost   = 0.0f;
        std::int32_t  parent = -1;
        std::uint32_t mark   = 0;
    };
    static constexpr std::uint32_t kLastSearch = 0x7FFFFFFFu;
    [[nodiscard]] std::uint32_t    Seen() const { return 2 * search_; }
    [[nodiscard]] std::uint32_t    Closed() const { return 2 * search_ + 1; }

    Method                         method_;
    std::vector<Node>              nodes_;
    std::uint32_t                  search_         = 0;
    const std::uint8_t*            cells_          = nullptr; // the grid's jump cells, while searching
    static constexpr float         kBucketsPerCell = 8.0f;
    std::vector<std::vector<Open>> buckets_;     // the open list, by estimate (see Push)
    std::vector<std::size_t>       filled_;      // buckets this search put cells in
    std::size_t                    bucket_  = 0; // the one cells are taken from, a heap
    std::size_t                    waiting_ = 0; // cells in the buckets
    std::vector<Open>              levelList_;   // waiting cells with the estimate of the one expanded
    static constexpr std::uint32_t kNoLevel = 0xFFFFFFFFu; // the bits of no estimate (a NaN)
    std::uint32_t                  level_   = kNoLevel;
    std::vector<std::int32_t>      chain_;
    std::vector<std::int32_t>      jumps_; // the jump points of the last way
    int                            expanded_  = 0;
    float                          wayLength_ = 0.0f;
};

} // namespace vorrowdun::engine
