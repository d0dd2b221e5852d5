/*
 * Keeps a grid of ground cells with heights, obstacle counts and connected regions, and answers
 * point, line and nearest-cell queries on it. FromGround fills the grid through SetGround, and
 * Cover counts obstacles in and out; both reach SetWalkable, which keeps walkable_ and the padded
 * jump_ table in step. Regions are worked out late: changes only leave rectangles in changes_ or
 * set regionsStale_, and Settle repairs or rebuilds the labels when a query needs them. Code that
 * reads region_ must call Settle first. version_ takes a new number when walkability changes, so
 * holders of older results can tell.
 */
#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace vorrowdun::engine {
namespace {

// Ground farther out than this is taken for a broken collider, not a map.
constexpr float kFarthestGround = 1.0e6f;

// The top, max.y, must be finite because it becomes the ground height; min.y plays no part. A box
// with its x or z ends reversed is refused, one of zero width is not.
bool Usable(const NavGroundBox& b) {
    for (float v : {b.min.x, b.min.z, b.max.x, b.max.z, b.max.y})
        if (!std::isfinite(v) || std::fabs(v) > kFarthestGround) return false;
    return b.min.x <= b.max.x && b.min.z <= b.max.z;
}

bool Finite(GroundPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

// The counter is shared by all grids in the process, so a number given to a change on one grid is
// not given out again for another. The first is 1.
std::uint64_t NavGrid::NextVersion() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

NavCellRect NavCellRect::Union(const NavCellRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(z0, o.z0), std::max(x1, o.x1), std::max(z1, o.z1)};
}

NavGrid::NavGrid(GroundPoint origin, int width, int depth, float cellSize)
    : origin_(origin), width_(std::clamp(width, 0, kMaxSide)), depth_(std::clamp(depth, 0, kMaxSide)),
      cellSize_(cellSize > 0.0f ? cellSize : 1.0f) {
    const auto n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_);
    height_.assign(n, 0.0f);
    ground_.assign(n, 0);
    blockers_.assign(n, 0);
    walkable_.assign(n, 0);
    // jump_ has a border one cell wide that stays 0, read as blocked, so SetStops can look at the
    // neighbours of an edge cell without bounds tests. A 3 x 2 grid takes 5 x 4 entries.
    jump_.assign(static_cast<std::size_t>(width_ + 2) * static_cast<std::size_t>(depth_ + 2), 0);
    region_.assign(n, -1);
    seen_.assign(n, 0);
}

NavGrid NavGrid::FromGround(const std::vector<NavGroundBox>& boxes, float cellSize) {
    if (!(cellSize > 0.0f)) cellSize = 1.0f;
    // Cell k is centred on k x cellSize; a box takes the cells whose centres it spans.
    const auto first = [cellSize](float v) { return static_cast<int>(std::ceil(v / cellSize)); };
    const auto last  = [cellSize](float v) { return static_cast<int>(std::floor(v / cellSize)); };

    int  x0 = std::numeric_limits<int>::max(), z0 = x0;
    int  x1 = std::numeric_limits<int>::min(), z1 = x1;
    bool any = false;
    for (const NavGroundBox& b : boxes) {
        if (!Usable(b)) continue;
        const int bx0 = first(b.min.x), bx1 = last(b.max.x), bz0 = first(b.min.z), bz1 = last(b.max.z);
        // A box lying between two centres takes no cell: 0.1 to 0.4 at cell size 0.5 gives first 1
        // and last 0. One from 0.2 to 1.3 takes cells 1 and 2.
        if (bx1 < bx0 || bz1 < bz0) continue;
        x0  = std::min(x0, bx0);
        z0  = std::min(z0, bz0);
        x1  = std::max(x1, bx1);
        z1  = std::max(z1, bz1);
        any = true;
    }
    if (!any) return NavGrid({}, 0, 0, cellSize);

    NavGrid grid({static_cast<float>(x0) * cellSize, static_cast<float>(z0) * cellSize},
                 std::min(x1 - x0 + 1, kMaxSide), std::min(z1 - z0 + 1, kMaxSide), cellSize);
    for (const NavGroundBox& b : boxes) {
        if (!Usable(b)) continue;
        const int bx0 = std::max(first(b.min.x) - x0, 0), bx1 = std::min(last(b.max.x) - x0, grid.width_ - 1);
        const int bz0 = std::max(first(b.min.z) - z0, 0), bz1 = std::min(last(b.max.z) - z0, grid.depth_ - 1);
        for (int z = bz0; z <= bz1; ++z)
            for (int x = bx0; x <= bx1; ++x) {
                const int i = grid.Index({x, z});
                // Where boxes overlap the highest top wins, whatever their order.
                if (grid.ground_[i] && grid.height_[i] >= b.max.y) continue;
                grid.SetGround({x, z}, b.max.y);
            }
    }
    return grid;
}

std::optional<NavCell> NavGrid::CellAt(GroundPoint p) const {
    if (!Finite(p)) return std::nullopt;
    const float fx = (p.x - origin_.x) / cellSize_ + 0.5f;
    const float fz = (p.y - origin_.y) / cellSize_ + 0.5f;
    // Tested as floats before the cast, since truncation would turn -0.3 into cell 0. With origin
    // 0 and cell size 1, 0.4 lies in cell 0, 0.6 in cell 1 and -0.6 outside.
    if (!(fx >= 0.0f && fx < static_cast<float>(width_) && fz >= 0.0f && fz < static_cast<float>(depth_)))
        return std::nullopt;
    const NavCell c{std::min(static_cast<int>(fx), width_ - 1), std::min(static_cast<int>(fz), depth_ - 1)};
    return c;
}

std::optional<NavCell> NavGrid::NearestCell(GroundPoint p) const {
    if (!Finite(p) || width_ == 0 || depth_ == 0) return std::nullopt;
    const float half = cellSize_ * 0.5f;
    const float minX = origin_.x - half, maxX = origin_.x + (static_cast<float>(width_) - 0.5f) * cellSize_;
    const float minZ = origin_.y - half, maxZ = origin_.y + (static_cast<float>(depth_) - 0.5f) * cellSize_;
    const float fx = (std::clamp(p.x, minX, maxX) - origin_.x) / cellSize_ + 0.5f;
    const float fz = (std::clamp(p.y, minZ, maxZ) - origin_.y) / cellSize_ + 0.5f;
    return NavCell{std::clamp(static_cast<int>(fx), 0, width_ - 1),
                   std::clamp(static_cast<int>(fz), 0, depth_ - 1)};
}

GroundPoint NavGrid::Center(NavCell c) const {
    return {origin_.x + static_cast<float>(c.x) * cellSize_, origin_.y + static_cast<float>(c.z) * cellSize_};
}

GroundPoint NavGrid::ClampInto(NavCell c, GroundPoint p) const {
    const GroundPoint center = Center(c);
    // Slightly less than half a cell, so the point does not land on the shared edge, where CellAt
    // could name the neighbour.
    const float       reach  = cellSize_ * 0.49f;
    if (!Finite(p)) return center;
    return {std::clamp(p.x, center.x - reach, center.x + reach),
            std::clamp(p.y, center.y - reach, center.y + reach)};
}

// Ground put under a covered cell stays closed, because blockers_ counts obstacles on groundless
// cells too. Changing the height of existing ground leaves version_ and the regions alone. A newly
// walkable cell asks for a full relabel, as no rectangle is recorded for it.
void NavGrid::SetGround(NavCell c, float height) {
    if (!Contains(c)) throw std::out_of_range("nav grid: cell outside the grid");
    const int i = Index(c);
    height_[i]  = height;
    if (!ground_[i]) {
        ground_[i] = 1;
        SetWalkable(i, blockers_[i] == 0);
        if (walkable_[i]) {
            version_      = NextVersion();
            regionsStale_ = true;
        }
    }
}

bool NavGrid::HasGround(NavCell c) const {
    if (!Contains(c)) throw std::out_of_range("nav grid: cell outside the grid");
    return ground_[Index(c)] != 0;
}

float NavGrid::GroundHeight(NavCell c) const {
    if (!Contains(c)) throw std::out_of_range("nav grid: cell outside the grid");
    return height_[Index(c)];
}

int NavGrid::Blockers(NavCell c) const {
    if (!Contains(c)) throw std::out_of_range("nav grid: cell outside the grid");
    return blockers_[Index(c)];
}

// ex and ez are the half extents of the turned footprint along the world's axes: half (2, 1) with
// axis (0, 1) gives ex 1 and ez 2. The rectangle is empty for a footprint off the grid or with
// values that are not finite.
NavCellRect NavGrid::Bounds(const NavFootprint& f) const {
    if (!Finite(f.center) || !Finite(f.half) || !Finite(f.axis) || width_ == 0 || depth_ == 0) return {};
    const float ex = f.half.x * std::fabs(f.axis.x) + f.half.y * std::fabs(f.axis.y);
    const float ez = f.half.x * std::fabs(f.axis.y) + f.half.y * std::fabs(f.axis.x);
    // Cells whose squares reach into the footprint's box.
    const auto  lo = [this](float v, float o) { return std::floor((v - o) / cellSize_ + 0.5f); };
    const float x0 = lo(f.center.x - ex, origin_.x), x1 = lo(f.center.x + ex, origin_.x);
    const float z0 = lo(f.center.y - ez, origin_.y), z1 = lo(f.center.y + ez, origin_.y);
    if (x1 < 0.0f || z1 < 0.0f || x0 >= static_cast<float>(width_) || z0 >= static_cast<float>(depth_))
        return {};
    return {static_cast<int>(std::max(x0, 0.0f)), static_cast<int>(std::max(z0, 0.0f)),
            static_cast<int>(std::min(x1, static_cast<float>(width_ - 1))),
            static_cast<int>(std::min(z1, static_cast<float>(depth_ - 1)))};
}

bool NavGrid::Overlaps(NavCell c, const NavFootprint& f) const {
    // Separating axes: the world's two and the footprint's two. The cell is shrunk a little so
    // that a footprint merely touching its edge does not cover it.
    const float       h = cellSize_ * 0.5f - cellSize_ * 1.0e-3f;
    const GroundPoint d = Center(c) - f.center;
    const GroundPoint u = f.axis;
    const GroundPoint v{-u.y, u.x};
    if (std::fabs(d.x) >= h + f.half.x * std::fabs(u.x) + f.half.y * std::fabs(v.x)) return false;
    if (std::fabs(d.y) >= h + f.half.x * std::fabs(u.y) + f.half.y * std::fabs(v.y)) return false;
    // Half the cell's width seen along a turned axis, about 1.41 h at 45 degrees. The tests below
    // use f.half unscaled, so axis must have unit length.
    const float cellOnU = h * (std::fabs(u.x) + std::fabs(u.y));
    const float cellOnV = h * (std::fabs(v.x) + std::fabs(v.y));
    if (std::fabs(d.x * u.x + d.y * u.y) >= f.half.x + cellOnU) return false;
    if (std::fabs(d.x * v.x + d.y * v.y) >= f.half.y + cellOnV) return false;
    return true;
}

std::vector<NavCell> NavGrid::Covered(const NavFootprint& footprint) const {
    std::vector<NavCell> out;
    const NavCellRect    r = Bounds(footprint);
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x)
            if (Overlaps({x, z}, footprint)) out.push_back({x, z});
    return out;
}

// Only the sign of delta counts, and each call moves the count by at most one. A cell with ground
// flips when its first obstacle comes or its last one goes: under two obstacles the count runs 0,
// 1, 2, 1, 0 and walkability changes at the first and last step. The guards keep the count from
// wrapping round at either end.
void NavGrid::ChangeCount(int i, int delta, NavCellRect& changed) {
    bool flipped = false;
    if (delta > 0) {
        if (blockers_[i] == std::numeric_limits<std::uint16_t>::max()) return;
        flipped = blockers_[i] == 0 && ground_[i];
        ++blockers_[i];
    } else {
        if (blockers_[i] == 0) return;
        --blockers_[i];
        flipped = blockers_[i] == 0 && ground_[i];
    }
    if (!flipped) return;
    SetWalkable(i, blockers_[i] == 0);
    const NavCell c = CellOf(i);
    changed         = changed.Union({c.x, c.z, c.x, c.z});
}

// To lift an obstacle, pass the same footprint that was used to put it down, or other cells are
// counted. version_ moves only if some cell opened or closed; a second obstacle over covered cells
// leaves it.
NavCellRect NavGrid::Cover(const NavFootprint& footprint, int delta) {
    NavCellRect changed;
    for (const NavCell c : Covered(footprint)) ChangeCount(Index(c), delta, changed);
    if (!changed.Empty()) {
        version_ = NextVersion();
        if (!regionsStale_) changes_.push_back(changed);
    }
    return changed;
}

void NavGrid::SetWalkable(int i, bool on) {
    walkable_[i] = on ? 1 : 0;
    const int x = i % width_, z = i / width_;
    const int pw = PaddedWidth();
    const int p  = (z + 1) * pw + x + 1;
    auto&     c  = jump_[static_cast<std::size_t>(p)];
    c            = static_cast<std::uint8_t>((c & ~kJumpWalkable) | (on ? kJumpWalkable : 0));
    // The stops of the cells round it look at it.
    for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < width_ && z + dz >= 0 && z + dz < depth_) SetStops(p + dz * pw + dx);
}

void NavGrid::SetStops(int p) {
    const std::uint8_t* j    = jump_.data();
    const int           pw   = PaddedWidth();
    const auto          walk = [&](int q) { return (j[q] & kJumpWalkable) != 0; };
    // Going along `d`, a cell beside it (`side` either way) opens up behind a blocked one.
    const auto stop = [&](int d, int side) {
        return (walk(p + side) && !walk(p + side - d)) || (walk(p - side) && !walk(p - side - d));
    };
    // Going east, for example, a cell is a stop when the cell north of it is walkable and the one
    // north-west of it is blocked, or the same to the south.
    const int bits = (stop(1, pw) ? kStopEast : 0) | (stop(-1, pw) ? kStopWest : 0) |
                     (stop(pw, 1) ? kStopNorth : 0) | (stop(-pw, 1) ? kStopSouth : 0);
    jump_[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>((j[p] & kJumpWalkable) | bits);
}

// Two walkable cells are connected when they give the same number. A later change may renumber
// regions, so compare numbers only while the grid stays unchanged.
int NavGrid::Region(NavCell c) const {
    if (!Walkable(c)) return -1;
    Settle();
    return Root(region_[Index(c)]);
}

int NavGrid::Root(int label) const {
    while (labelParent_[label] != label) {
        labelParent_[label] = labelParent_[labelParent_[label]]; // halves the way for the next time
        label               = labelParent_[label];
    }
    return label;
}

void NavGrid::Join(int a, int b) const {
    a = Root(a);
    b = Root(b);
    // The smaller root wins, so parents point only to lower numbers and Root cannot loop for ever.
    if (a != b) labelParent_[std::max(a, b)] = std::min(a, b);
}

// Though const, this rewrites the labels and scratch arrays, so it must not run on one grid from
// two threads at once. StillJoined comes last because it compares roots, which openings may have
// merged, and looks up the labels of walkable cells, which LabelOpened must have set.
void NavGrid::Settle() const {
    if (!regionsStale_ && !changes_.empty()) {
        // Closed cells lose their labels, opened ones join the regions beside them; then each
        // place where cells closed is checked for a region it may have cut in two.
        for (const NavCellRect& r : changes_)
            for (int z = r.z0; z <= r.z1; ++z)
                for (int x = r.x0; x <= r.x1; ++x)
                    if (!walkable_[z * width_ + x]) region_[z * width_ + x] = -1;
        for (const NavCellRect& r : changes_) LabelOpened(r);
        for (const NavCellRect& r : changes_)
            if (!StillJoined(r)) {
                regionsStale_ = true;
                break;
            }
        changes_.clear();
    }
    if (regionsStale_) Relabel();
}

// Floods out from each unlabelled walkable cell in turn, numbering regions 0, 1, 2 and so on, each
// its own root. Cells are labelled when queued, not when taken out, so none enters twice and
// queue_ needs no more room than the grid has cells.
void NavGrid::Relabel() const {
    std::fill(region_.begin(), region_.end(), -1);
    labelParent_.clear();
    queue_.resize(region_.size());
    int next = 0;
    for (int start = 0; start < static_cast<int>(region_.size()); ++start) {
        if (!walkable_[start] || region_[start] >= 0) continue;
        std::size_t head = 0, tail = 0;
        queue_[tail++] = start;
        region_[start] = next;
        while (head < tail)
            Sides(queue_[head++], All(), [&](int j) {
                if (!walkable_[j] || region_[j] >= 0) return;
                region_[j]     = next;
                queue_[tail++] = j;
            });
        labelParent_.push_back(next);
        ++next;
    }
    changes_.clear();
    regionsStale_ = false;
}

void NavGrid::LabelOpened(const NavCellRect& r) const {
    queue_.resize(region_.size());
    for (int z0 = r.z0; z0 <= r.z1; ++z0)
        for (int x0 = r.x0; x0 <= r.x1; ++x0) {
            const int start = z0 * width_ + x0;
            if (!walkable_[start] || region_[start] >= 0) continue;
            // The opened cells joined to this one, and every region they touch, become one.
            const int label = static_cast<int>(labelParent_.size());
            labelParent_.push_back(label);
            std::size_t head = 0, tail = 0;
            queue_[tail++] = start;
            region_[start] = label;
            while (head < tail)
                Sides(queue_[head++], All(), [&](int j) {
                    if (!walkable_[j]) return;
                    if (region_[j] >= 0) {
                        // Opening a wall between regions 0 and 1 makes label 2: the first join
                        // puts 2 under 0, the second puts 1 under 0, and all three share root 0.
                        Join(region_[j], label);
                        return;
                    }
                    region_[j]     = label;
                    queue_[tail++] = j;
                });
        }
}

bool NavGrid::StillJoined(const NavCellRect& r) const {
    bool closed = false;
    for (int z = r.z0; z <= r.z1 && !closed; ++z)
        for (int x = r.x0; x <= r.x1 && !closed; ++x) closed = !walkable_[z * width_ + x];
    // Opening cells can merge regions but not split one.
    if (!closed) return true;

    // Any way of a region through a cell now closed came in and went out through the walkable
    // cells on and beside the changed ones. When, of each region, those are joined to one
    // another by ways within a window a few cells wider, every such way has a way round it and
    // the region is still whole. (When they are not, it may be cut, or joined only farther out.)
    constexpr int     kReach = 8;
    const NavCellRect near{std::max(r.x0 - 1, 0), std::max(r.z0 - 1, 0), std::min(r.x1 + 1, width_ - 1),
                           std::min(r.z1 + 1, depth_ - 1)};
    const NavCellRect window{std::max(r.x0 - kReach, 0), std::max(r.z0 - kReach, 0),
                             std::min(r.x1 + kReach, width_ - 1), std::min(r.z1 + kReach, depth_ - 1)};
    // Each walk over a part of the window marks its cells with a number of its own.
    if (seenMark_ > std::numeric_limits<std::int32_t>::max() - width_ * depth_) {
        // One call uses at most one mark per cell, so starting over here keeps seenMark_ from
        // overflowing during it.
        std::fill(seen_.begin(), seen_.end(), 0);
        seenMark_ = 0;
    }
    // Marks below this come from earlier calls and count as unseen, which saves clearing seen_
    // each time.
    const int firstMark = seenMark_ + 1;
    queue_.resize(region_.size());
    std::vector<std::pair<std::int32_t, std::int32_t>> partOfRegion; // region, the mark of its part
    for (int z = near.z0; z <= near.z1; ++z)
        for (int x = near.x0; x <= near.x1; ++x) {
            const int start = z * width_ + x;
            if (!walkable_[start]) continue;
            if (seen_[start] < firstMark) {
                const int   mark = ++seenMark_;
                std::size_t head = 0, tail = 0;
                queue_[tail++] = start;
                seen_[start]   = mark;
                while (head < tail)
                    Sides(queue_[head++], window, [&](int j) {
                        if (!walkable_[j] || seen_[j] == mark) return;
                        seen_[j]       = mark;
                        queue_[tail++] = j;
                    });
            }
            const int  region = Root(region_[start]);
            const auto known  = std::find_if(partOfRegion.begin(), partOfRegion.end(),
                                             [&](const auto& p) { return p.first == region; });
            // The first cell met of a region fixes which part the region must lie in; a later cell
            // of that region with another mark means no way was found inside the window.
            if (known == partOfRegion.end())
                partOfRegion.emplace_back(region, seen_[start]);
            else if (known->second != seen_[start])
                return false;
        }
    return true;
}

// Steps from cell to cell along the segment, across whichever border comes first. From the centre
// of (0, 0) to that of (2, 1), nextX starts at 0.25 and nextZ at 0.5, so it passes (1, 0), (1, 1)
// and (2, 1).
bool NavGrid::Clear(GroundPoint a, GroundPoint b) const {
    const std::optional<NavCell> from = CellAt(a), to = CellAt(b);
    if (!from || !to || !Walkable(*from)) return false;
    // Walk the cells the segment passes, in cell units where cell x spans [x, x + 1).
    const float     ux = (a.x - origin_.x) / cellSize_ + 0.5f, uz = (a.y - origin_.y) / cellSize_ + 0.5f;
    const float     dx = (b.x - a.x) / cellSize_, dz = (b.y - a.y) / cellSize_;
    int             x = from->x, z = from->z;
    const int       stepX  = dx > 0.0f ? 1 : (dx < 0.0f ? -1 : 0);
    const int       stepZ  = dz > 0.0f ? 1 : (dz < 0.0f ? -1 : 0);
    constexpr float kNever = std::numeric_limits<float>::infinity();
    const float     deltaX = stepX != 0 ? 1.0f / std::fabs(dx) : kNever;
    const float     deltaZ = stepZ != 0 ? 1.0f / std::fabs(dz) : kNever;
    // nextX and nextZ are the fractions of the segment at which the next border is met; a
    // direction without movement stays at infinity and is not stepped in.
    float           nextX  = stepX > 0   ? (static_cast<float>(x + 1) - ux) * deltaX
                             : stepX < 0 ? (ux - static_cast<float>(x)) * deltaX
                                         : kNever;
    float           nextZ  = stepZ > 0   ? (static_cast<float>(z + 1) - uz) * deltaZ
                             : stepZ < 0 ? (uz - static_cast<float>(z)) * deltaZ
                                         : kNever;
    // Counts the side steps left, 3 from (0, 0) to (2, 1), and a diagonal step costs two. If
    // rounding makes the walk miss its goal, this ends the loop and the final comparison gives
    // false.
    int             budget = std::abs(to->x - x) + std::abs(to->z - z);
    while (budget > 0 && !(x == to->x && z == to->z)) {
        if (std::fabs(nextX - nextZ) <= 1.0e-5f) {
            // Through a corner: both cells beside it must be free.
            if (!Walkable({x + stepX, z}) || !Walkable({x, z + stepZ})) return false;
            x += stepX;
            z += stepZ;
            nextX += deltaX;
            nextZ += deltaZ;
            budget -= 2;
        } else if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
            --budget;
        } else {
            z += stepZ;
            nextZ += deltaZ;
            --budget;
        }
        if (!Walkable({x, z})) return false;
    }
    return x == to->x && z == to->z;
}

// Searches square rings outward from the cell nearest p, measuring from p to cell centres. region,
// when given, must be a number that Region returned for the grid as it stands.
std::optional<NavCell> NavGrid::NearestWalkable(GroundPoint p, float radius,
                                                std::optional<int> region) const {
    const std::optional<NavCell> origin = NearestCell(p);
    if (!origin || !(radius >= 0.0f)) return std::nullopt;
    if (region) Settle();
    std::optional<NavCell> best;
    float                  bestD2   = radius * radius;
    const int              maxRing  = std::max(width_, depth_);
    const auto             consider = [&](int x, int z) {
        if (x < 0 || x >= width_ || z < 0 || z >= depth_) return;
        const int i = z * width_ + x;
        if (!walkable_[i] || (region && Root(region_[i]) != *region)) return;
        const float d2 = (Center({x, z}) - p).SqrMagnitude();
        // The first find may lie exactly at the radius; later ones must be strictly nearer, so the
        // earlier of two equals stays.
        if (best ? d2 < bestD2 : d2 <= bestD2) {
            best   = NavCell{x, z};
            bestD2 = d2;
        }
    };
    for (int r = 0; r <= maxRing; ++r) {
        // Every cell of ring r lies at least (r - 1/2) cells from the point.
        const float nearest = (static_cast<float>(r) - 0.5f) * cellSize_;
        // The first hit does not end the search. With cell size 1 and p at (0.4, 0), the ring 1
        // cell (-1, 1) is 1.72 away but the ring 2 cell (2, 0) only 1.6.
        if (nearest > 0.0f && nearest * nearest > bestD2) break;
        for (int z = origin->z - r; z <= origin->z + r; ++z) {
            if (z < 0 || z >= depth_) continue;
            if (z == origin->z - r || z == origin->z + r) {
                for (int x = origin->x - r; x <= origin->x + r; ++x) consider(x, z);
            } else {
                consider(origin->x - r, z);
                if (r > 0) consider(origin->x + r, z);
            }
        }
    }
    return best;
}

} // namespace vorrowdun::engine
