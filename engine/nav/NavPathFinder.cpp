#include "engine/nav/NavPathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vorrowdun::engine {
namespace {

constexpr float kDiagonal = 1.41421356f;

// The octile distance in cells: the exact cost over an open grid of eight neighbours.
float Octile(int dx, int dz) {
    const int lo = std::min(std::abs(dx), std::abs(dz)), hi = std::max(std::abs(dx), std::abs(dz));
    return static_cast<float>(hi - lo) + kDiagonal * static_cast<float>(lo);
}

} // namespace

NavPath NavPathFinder::Find(const NavGrid& grid, GroundPoint from, GroundPoint to, float snapRadius) {
    NavPath                      path;
    const std::optional<NavCell> start = grid.CellAt(from);
    if (!start || !grid.Walkable(*start) || !std::isfinite(to.x) || !std::isfinite(to.y)) return path;
    const int region = grid.Region(*start);

    // Where the path is to end.
    std::optional<NavCell>       target;
    GroundPoint                  end    = to;
    NavPathStatus                status = NavPathStatus::Complete;
    const std::optional<NavCell> goal   = grid.CellAt(to);
    if (goal && grid.Walkable(*goal)) {
        if (grid.Region(*goal) == region) target = goal;
    } else {
        // Off the walkable ground: the ground beside it will do, unless the nearest ground there
        // lies in another region (the far side of a wall counts only when about as near).
        const std::optional<NavCell> any  = grid.NearestWalkable(to, snapRadius);
        const std::optional<NavCell> mine = grid.NearestWalkable(to, snapRadius, region);
        if (mine && Distance(grid.Center(*mine), to) <= Distance(grid.Center(*any), to) + grid.CellSize()) {
            target = mine;
            end    = grid.ClampInto(*mine, to);
        }
    }
    if (!target) {
        status = NavPathStatus::Partial;
        target = grid.NearestWalkable(to, std::numeric_limits<float>::infinity(), region);
        if (!target) return path; // cannot happen: the start's own region holds the start
        end = grid.ClampInto(*target, to);
    }

    Search(grid, grid.Index(*start), grid.Index(*target));
    path.status = status;
    Corners(grid, from, end, path.corners);
    return path;
}

void NavPathFinder::Begin(std::size_t cells) {
    if (nodes_.size() != cells || ++search_ >= kLastSearch) { // another grid, or the numbers ran out
        nodes_.assign(cells, Node{});
        search_ = 1;
    }
    expanded_  = 0;
    wayLength_ = 0.0f;
    for (const std::size_t b : filled_) buckets_[b].clear();
    filled_.clear();
    bucket_  = 0;
    waiting_ = 0;
    if (buckets_.empty()) buckets_.resize(1);
    levelList_.clear();
    level_ = kNoLevel;
    chain_.clear();
}

void NavPathFinder::Search(const NavGrid& grid, int start, int goal) {
    if (method_ == Method::Cells)
        SearchCells(grid, start, goal);
    else
        SearchJumps(grid, start, goal);
}

namespace {

// The heap order of a bucket: the lowest key on top.
struct Later {
    template <class Open> bool operator()(const Open& a, const Open& b) const { return a.key > b.key; }
};

std::uint32_t Bits(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

} // namespace

// Push, Reach and JumpStraight run for every cell a search meets: they are always inlined.
//
// The open list: cells by their estimate in buckets an eighth of a cell wide, and beside them
// the cells whose estimate equals that of the cell being expanded. Estimates only grow as the
// search goes on, so cells are taken from one bucket, kept as a heap, until it is empty, and a
// cell goes into a later one unsorted, at no cost. The cells of the expanded cell's own estimate
// come next without passing through the buckets (no cell waiting can have a lower one): the
// last found first, which is the one farther along.
[[gnu::always_inline]] inline void NavPathFinder::Push(float f, float g, int cell) {
    const Open entry{static_cast<std::uint64_t>(Bits(f)) << 32 | static_cast<std::uint32_t>(~Bits(g)), g,
                     cell};
    if (Bits(f) == level_) {
        levelList_.push_back(entry);
        return;
    }
    // A little below the bucket in use, as rounding may give, counts as in it.
    const std::size_t b = std::max(bucket_, static_cast<std::size_t>(f * kBucketsPerCell));
    if (b >= buckets_.size()) buckets_.resize(b + 1 + b / 2);
    std::vector<Open>& list = buckets_[b];
    if (list.empty()) filled_.push_back(b);
    list.push_back(entry);
    if (b == bucket_) std::push_heap(list.begin(), list.end(), Later{});
    ++waiting_;
}

NavPathFinder::Open NavPathFinder::Pop() {
    if (!levelList_.empty()) {
        const Open top = levelList_.back();
        levelList_.pop_back();
        return top;
    }
    while (buckets_[bucket_].empty()) {
        ++bucket_;
        std::make_heap(buckets_[bucket_].begin(), buckets_[bucket_].end(), Later{});
    }
    std::vector<Open>& list = buckets_[bucket_];
    std::pop_heap(list.begin(), list.end(), Later{});
    const Open top = list.back();
    list.pop_back();
    --waiting_;
    level_ = static_cast<std::uint32_t>(top.key >> 32);
    return top;
}

[[gnu::always_inline]] inline void NavPathFinder::Reach(int cell, int parent, float cost, float estimate) {
    Node& node = nodes_[static_cast<std::size_t>(cell)];
    if (node.mark == Closed() || (node.mark == Seen() && node.cost <= cost)) return;
    node = {cost, parent, Seen()};
    Push(cost + estimate, cost, cell);
}

bool NavPathFinder::Next(int& cell, float& cost) {
    while (waiting_ > 0 || !levelList_.empty()) {
        const Open top  = Pop();
        Node&      node = nodes_[static_cast<std::size_t>(top.cell)];
        if (node.mark == Closed() || top.g > node.cost) continue; // a later, better way got there
        node.mark = Closed();
        ++expanded_;
        cell = top.cell;
        cost = top.g;
        return true;
    }
    return false;
}

bool NavPathFinder::Trace(int goal, std::vector<std::int32_t>& out) {
    const Node& end = nodes_[static_cast<std::size_t>(goal)];
    if (end.mark != Closed()) return false;
    wayLength_ = end.cost;
    for (int c = goal; c >= 0; c = nodes_[static_cast<std::size_t>(c)].parent) out.push_back(c);
    std::reverse(out.begin(), out.end());
    return true;
}

void NavPathFinder::SearchCells(const NavGrid& grid, int start, int goal) {
    Begin(static_cast<std::size_t>(grid.Width()) * static_cast<std::size_t>(grid.Depth()));
    const int  width = grid.Width(), depth = grid.Depth();
    const int  gx = goal % width, gz = goal / width;
    const auto reach = [&](int cell, int x, int z, int from, float cost) {
        Reach(cell, from, cost, Octile(x - gx, z - gz));
    };
    reach(start, start % width, start / width, -1, 0.0f);
    int   i = 0;
    float g = 0.0f;
    while (Next(i, g) && i != goal) {
        const int  x = i % width, z = i / width;
        const bool w = x > 0 && grid.WalkableAt(i - 1);
        const bool e = x < width - 1 && grid.WalkableAt(i + 1);
        const bool s = z > 0 && grid.WalkableAt(i - width);
        const bool n = z < depth - 1 && grid.WalkableAt(i + width);
        if (w) reach(i - 1, x - 1, z, i, g + 1.0f);
        if (e) reach(i + 1, x + 1, z, i, g + 1.0f);
        if (s) reach(i - width, x, z - 1, i, g + 1.0f);
        if (n) reach(i + width, x, z + 1, i, g + 1.0f);
        // A corner is cut only between two free sides.
        if (s && w && grid.WalkableAt(i - width - 1)) reach(i - width - 1, x - 1, z - 1, i, g + kDiagonal);
        if (s && e && grid.WalkableAt(i - width + 1)) reach(i - width + 1, x + 1, z - 1, i, g + kDiagonal);
        if (n && w && grid.WalkableAt(i + width - 1)) reach(i + width - 1, x - 1, z + 1, i, g + kDiagonal);
        if (n && e && grid.WalkableAt(i + width + 1)) reach(i + width + 1, x + 1, z + 1, i, g + kDiagonal);
    }
    Trace(goal, chain_); // nothing when not joined: the regions prevent it
}

// Jump points on a grid where a diagonal step needs both cells beside it free. A straight run
// stops where a cell beside it opens up behind a blocked one (the way may turn there and nowhere
// before); a diagonal run stops where a straight run from it would stop, and ends where either
// side is blocked. Every leg between jump points is straight or diagonal, so the cells between
// follow from its ends.
[[gnu::always_inline]] inline int NavPathFinder::JumpStraight(int i, int d, std::uint8_t stop,
                                                              int goal) const {
    const std::uint8_t* cells = cells_;
    for (int steps = 1;; ++steps) {
        i += d;
        const std::uint8_t c = cells[i];
        if (!(c & NavGrid::kJumpWalkable)) return 0;
        if (i == goal || (c & stop)) return steps;
    }
}

void NavPathFinder::JumpDiagonal(int i, int x, int z, int sx, int sz, float g, const Goal& goal) {
    const std::uint8_t* cells = cells_;
    const int           dx = sx, dz = sz * goal.paddedWidth;
    const std::uint8_t  stopX = sx > 0 ? NavGrid::kStopEast : NavGrid::kStopWest;
    const std::uint8_t  stopZ = sz > 0 ? NavGrid::kStopNorth : NavGrid::kStopSouth;
    for (int steps = 1;; ++steps) {
        // The step across the corner needs both sides free.
        if (!(cells[i + steps * (dx + dz) - dz] & cells[i + steps * (dx + dz) - dx] & NavGrid::kJumpWalkable))
            return;
        const int m = i + steps * (dx + dz);
        if (!(cells[m] & NavGrid::kJumpWalkable)) return;
        const float cost = g + static_cast<float>(steps) * kDiagonal;
        if (m == goal.cell) {
            Reach(m, i, cost, 0.0f);
            return;
        }
        const int along  = JumpStraight(m, dx, stopX, goal.cell),
                  across = JumpStraight(m, dz, stopZ, goal.cell);
        if (along == 0 && across == 0) continue;
        // A jump point. Taken from the open list it would do just this: run straight both ways
        // and on along the diagonal; so it does it now, and never waits there. (Reached again
        // more cheaply later, it waits and runs again from there.)
        Node& node = nodes_[static_cast<std::size_t>(m)];
        if (node.mark == Closed() || (node.mark == Seen() && node.cost <= cost)) return;
        node = {cost, i, Seen()};
        ++expanded_;
        const int mx = x + steps * sx, mz = z + steps * sz;
        if (along > 0)
            Reach(m + along * dx, m, cost + static_cast<float>(along),
                  Octile(mx + along * sx - goal.x, mz - goal.z));
        if (across > 0)
            Reach(m + across * dz, m, cost + static_cast<float>(across),
                  Octile(mx - goal.x, mz + across * sz - goal.z));
        i     = m;
        x     = mx;
        z     = mz;
        g     = cost;
        steps = 0;
    }
}

void NavPathFinder::SearchJumps(const NavGrid& grid, int start, int goal) {
    const int width = grid.Width(), depth = grid.Depth();
    const int pw = grid.PaddedWidth();
    cells_       = grid.JumpCells();
    Begin(static_cast<std::size_t>(pw) * static_cast<std::size_t>(depth + 2));
    const int  gx = goal % width + 1, gz = goal / width + 1;
    const int  to = gz * pw + gx;
    const Goal target{to, gx, gz, pw};
    // Jumps from `i` at (x, z) along step (sx, sz), each -1, 0 or 1, and reaches what it finds.
    const auto jump = [&](int i, int x, int z, int sx, int sz, float g) {
        if (sx != 0 && sz != 0) {
            JumpDiagonal(i, x, z, sx, sz, g, target);
            return;
        }
        const int steps =
            sx != 0 ? JumpStraight(i, sx, sx > 0 ? NavGrid::kStopEast : NavGrid::kStopWest, to)
                    : JumpStraight(i, sz * pw, sz > 0 ? NavGrid::kStopNorth : NavGrid::kStopSouth, to);
        if (steps == 0) return;
        Reach(i + steps * (sx + sz * pw), i, g + static_cast<float>(steps),
              Octile(x + steps * sx - gx, z + steps * sz - gz));
    };

    const std::uint8_t* cells = cells_;
    const auto          walk  = [cells](int q) { return (cells[q] & NavGrid::kJumpWalkable) != 0; };
    const int           from  = (start / width + 1) * pw + start % width + 1;
    Reach(from, -1, 0.0f, Octile(from % pw - gx, from / pw - gz));
    int   i = 0;
    float g = 0.0f;
    while (Next(i, g) && i != to) {
        const Node& node = nodes_[static_cast<std::size_t>(i)];
        const int   x = i % pw, z = i / pw;
        if (node.parent < 0) {
            // The start: every way out.
            for (const int sz : {-1, 0, 1})
                for (const int sx : {-1, 0, 1})
                    if (sx != 0 || sz != 0) jump(i, x, z, sx, sz, g);
            continue;
        }
        const int px = node.parent % pw, pz = node.parent / pw;
        const int sx = (x > px) - (x < px), sz = (z > pz) - (z < pz);
        if (sx != 0 && sz != 0) {
            // Arrived diagonally: on along both sides and the diagonal.
            const bool side = walk(i + sx), ahead = walk(i + sz * pw);
            if (side) jump(i, x, z, sx, 0, g);
            if (ahead) jump(i, x, z, 0, sz, g);
            if (side && ahead) jump(i, x, z, sx, sz, g);
        } else {
            // Arrived straight: on, and out to a side only where the cell behind it is blocked
            // (elsewhere the way there went better across the corner before this cell).
            const int  d = sx + sz * pw, side = sx != 0 ? pw : 1;
            const bool next  = walk(i + d);
            const bool left  = walk(i + side) && !walk(i + side - d);
            const bool right = walk(i - side) && !walk(i - side - d);
            const int  lx = sx != 0 ? 0 : 1, lz = sx != 0 ? 1 : 0; // the step toward `left`
            if (next) jump(i, x, z, sx, sz, g);
            if (left) jump(i, x, z, lx, lz, g);
            if (right) jump(i, x, z, -lx, -lz, g);
            if (next && left) jump(i, x, z, sx + lx, sz + lz, g);
            if (next && right) jump(i, x, z, sx - lx, sz - lz, g);
        }
    }
    // The jump points from the start, then every cell of each leg.
    jumps_.clear();
    if (!Trace(to, jumps_)) return; // not joined: the regions prevent it
    const auto unpad = [&](int p) { return (p / pw - 1) * width + p % pw - 1; };
    chain_.push_back(unpad(jumps_.front()));
    for (std::size_t k = 1; k < jumps_.size(); ++k) {
        int       c  = jumps_[k - 1];
        const int sx = (jumps_[k] % pw > c % pw) - (jumps_[k] % pw < c % pw);
        const int sz = (jumps_[k] / pw > c / pw) - (jumps_[k] / pw < c / pw);
        while (c != jumps_[k]) {
            c += sx + sz * pw;
            chain_.push_back(unpad(c));
        }
    }
}

void NavPathFinder::Corners(const NavGrid& grid, GroundPoint from, GroundPoint end,
                            std::vector<GroundPoint>& out) const {
    out.clear();
    if (chain_.size() <= 1) {
        out.push_back(end);
        return;
    }
    // Points along the chain: the start, the centres of the cells between, the end.
    const auto point = [&](std::size_t k) {
        if (k == 0) return from;
        if (k + 1 == chain_.size()) return end;
        return grid.Center(grid.CellOf(chain_[k]));
    };
    GroundPoint anchor = from;
    for (std::size_t k = 2; k < chain_.size(); ++k) {
        if (grid.Clear(anchor, point(k))) continue;
        anchor = point(k - 1);
        out.push_back(anchor);
    }
    out.push_back(end);
}

} // namespace vorrowdun::engine
