/*
 * Files each item under the grid cells its x and z bounds cover, and takes it out again; cells
 * wrap onto a fixed table of buckets. `ranges_` remembers where each id was filed, so removal
 * needs no bounds. The extent only grows: removing an item leaves it as it was, so it may be
 * looser than the items still held.
 */
#include "engine/physics/SpatialGrid.h"

#include <stdexcept>

namespace vorrowdun::engine {

SpatialGrid::SpatialGrid(float cellSize, int bucketBits)
    : cell_(cellSize), inv_(1.0f / cellSize), bits_(bucketBits), mask_((1 << bucketBits) - 1) {
    if (!(cellSize > 0.0f) || bucketBits < 1 || bucketBits > 12)
        throw std::invalid_argument("spatial grid: cell size must be positive and bucket bits 1..12");
    buckets_.resize(static_cast<std::size_t>(1) << (2 * bucketBits));
}

SpatialGrid::Range SpatialGrid::RangeOf(const Bounds& b) const {
    Range r;
    r.x0 = CellOf(b.min.x);
    r.z0 = CellOf(b.min.z);
    // With 4-unit cells, a box from x = 3 to 9 covers columns 0 to 2. Inverted bounds still get
    // one cell.
    r.x1 = std::max(r.x0, CellOf(b.max.x));
    r.z1 = std::max(r.z0, CellOf(b.max.z));
    return r;
}

void SpatialGrid::Insert(Id id, const Bounds& bounds) {
    if (id >= ranges_.size()) ranges_.resize(id + 1);
    if (ranges_[id].in) throw std::logic_error("spatial grid: item inserted twice");
    Range r = RangeOf(bounds);
    r.in    = true;
    ForCells(r, [&](int x, int z) { Bucket(x, z).push_back(id); });
    ranges_[id] = r;
    Grow(bounds);
}

void SpatialGrid::Grow(const Bounds& b) {
    if (empty_) {
        extent_ = b;
        empty_  = false;
        return;
    }
    extent_.min = {std::min(extent_.min.x, b.min.x), std::min(extent_.min.y, b.min.y),
                   std::min(extent_.min.z, b.min.z)};
    extent_.max = {std::max(extent_.max.x, b.max.x), std::max(extent_.max.y, b.max.y),
                   std::max(extent_.max.z, b.max.z)};
}

void SpatialGrid::Move(Id id, const Bounds& bounds) {
    if (!Contains(id)) throw std::logic_error("spatial grid: moving an item it does not hold");
    const Range& old = ranges_[id];
    const Range  now = RangeOf(bounds);
    if (now.x0 == old.x0 && now.z0 == old.z0 && now.x1 == old.x1 && now.z1 == old.z1) {
        Grow(bounds); // same cells; the height may have changed
        return;
    }
    // Remove must come first: it clears `in`, without which Insert would throw.
    Remove(id);
    Insert(id, bounds);
}

void SpatialGrid::Remove(Id id) {
    if (!Contains(id)) return;
    // ForCells stops after one lap per axis, so even a huge box has its id once per bucket and one
    // find is enough.
    ForCells(ranges_[id], [&](int x, int z) {
        std::vector<Id>& b  = Bucket(x, z);
        const auto       it = std::find(b.begin(), b.end(), id);
        // The last id fills the gap, so bucket order is not kept.
        if (it != b.end()) {
            *it = b.back();
            b.pop_back();
        }
    });
    ranges_[id].in = false;
}

} // namespace vorrowdun::engine
