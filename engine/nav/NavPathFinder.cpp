#include "engine/nav/NavPathFinder.h"

#include <algorithm>
#include <cmath>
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

void NavPathFinder::Search(const NavGrid& grid, int start, int goal) {
    const std::size_t cells = static_cast<std::size_t>(grid.Width()) * static_cast<std::size_t>(grid.Depth());
    if (nodes_.size() != cells || ++search_ == 0) { // a new grid, or the numbers wrapped
        nodes_.assign(cells, Node{});
        search_ = 1;
    }
    expanded_ = 0;
    open_.clear();
    chain_.clear();

    const int width = grid.Width(), depth = grid.Depth();
    const int gx = goal % width, gz = goal / width;
    // The lowest estimate first; of equal estimates the one farther along.
    const auto later = [](const Open& a, const Open& b) { return a.f > b.f || (a.f == b.f && a.g < b.g); };
    const auto reach = [&](int cell, int x, int z, int from, float cost) {
        Node& node = nodes_[static_cast<std::size_t>(cell)];
        if (node.seen == search_ && node.cost <= cost) return;
        node.seen   = search_;
        node.cost   = cost;
        node.parent = from;
        open_.push_back({cost + Octile(x - gx, z - gz), cost, cell});
        std::push_heap(open_.begin(), open_.end(), later);
    };
    reach(start, start % width, start / width, -1, 0.0f);
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), later);
        const Open top = open_.back();
        open_.pop_back();
        const int i    = top.cell;
        Node&     node = nodes_[static_cast<std::size_t>(i)];
        if (node.closed == search_ || top.g > node.cost) continue;
        node.closed = search_;
        ++expanded_;
        if (i == goal) break;
        const int   x = i % width, z = i / width;
        const float g = top.g;
        const bool  w = x > 0 && grid.WalkableAt(i - 1);
        const bool  e = x < width - 1 && grid.WalkableAt(i + 1);
        const bool  s = z > 0 && grid.WalkableAt(i - width);
        const bool  n = z < depth - 1 && grid.WalkableAt(i + width);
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
    if (nodes_[static_cast<std::size_t>(goal)].closed != search_) return; // not joined: regions prevent it
    for (int c = goal; c >= 0; c = nodes_[static_cast<std::size_t>(c)].parent) chain_.push_back(c);
    std::reverse(chain_.begin(), chain_.end());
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
