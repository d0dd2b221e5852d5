// A uniform grid over the ground plane (x and z) that tells which items lie near a box or along
// a ray, so that a query costs what is near it. Cells map onto a fixed table of buckets by
// wrapping their coordinates, so the grid needs no bounds: far-apart cells may share a bucket,
// which only adds candidates that the exact tests then drop.
#pragma once

#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vorrowdun::engine {

class SpatialGrid {
public:
    using Id = std::uint32_t;

    // `bucketBits` per axis: 2^bits by 2^bits buckets.
    explicit SpatialGrid(float cellSize = 4.0f, int bucketBits = 7);

    void Insert(Id id, const Bounds& bounds);
    // Moves an inserted item to new bounds.
    void               Move(Id id, const Bounds& bounds);
    void               Remove(Id id);
    [[nodiscard]] bool Contains(Id id) const { return id < ranges_.size() && ranges_[id].in; }

    // Calls visit(id) for the items in every cell the box covers; an item may come more than
    // once.
    template <class F> void VisitBox(const Bounds& box, F&& visit) const;

    // Walks the cells the ray crosses, nearest first, calling visit(id) for the items in each.
    // `reach()` gives the distance of the best hit found so far: the walk stops at the first cell
    // that starts beyond it.
    template <class F, class R> void VisitRay(const Ray& ray, F&& visit, R&& reach) const;

private:
    struct Range {
        int  x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool in = false;
    };

    [[nodiscard]] int CellOf(float v) const {
        // Far or broken coordinates land in the outermost cells rather than overflowing.
        constexpr float kLimit = 1e9f;
        const float     c      = v * inv_;
        if (!(c > -kLimit)) return static_cast<int>(-kLimit);
        if (!(c < kLimit)) return static_cast<int>(kLimit);
        // Rounding down without a library call.
        const int i = static_cast<int>(c);
        return static_cast<float>(i) > c ? i - 1 : i;
    }
    [[nodiscard]] Range                  RangeOf(const Bounds& b) const;
    void                                 Grow(const Bounds& b);
    [[nodiscard]] const std::vector<Id>& Bucket(int x, int z) const {
        return buckets_[static_cast<std::size_t>((x & mask_) | ((z & mask_) << bits_))];
    }
    [[nodiscard]] std::vector<Id>& Bucket(int x, int z) {
        return buckets_[static_cast<std::size_t>((x & mask_) | ((z & mask_) << bits_))];
    }
    // The cells of a range, at most one lap of the bucket table per axis.
    template <class F> void ForCells(const Range& r, F&& f) const;

    float                        cell_;
    float                        inv_;
    int                          bits_;
    int                          mask_;
    std::vector<std::vector<Id>> buckets_;
    std::vector<Range>           ranges_; // by id
    Bounds                       extent_; // everything ever inserted lies inside
    bool                         empty_ = true;
};

template <class F> void SpatialGrid::ForCells(const Range& r, F&& f) const {
    const int side = mask_ + 1;
    const int x1   = std::min(r.x1, r.x0 + side - 1);
    const int z1   = std::min(r.z1, r.z0 + side - 1);
    for (int z = r.z0; z <= z1; ++z)
        for (int x = r.x0; x <= x1; ++x) f(x, z);
}

template <class F> void SpatialGrid::VisitBox(const Bounds& box, F&& visit) const {
    if (empty_ || !box.Overlaps(extent_)) return;
    ForCells(RangeOf(box), [&](int x, int z) {
        for (const Id id : Bucket(x, z)) visit(id);
    });
}

template <class F, class R> void SpatialGrid::VisitRay(const Ray& ray, F&& visit, R&& reach) const {
    if (empty_) return;
    if (ray.direction.x == 0.0f && ray.direction.z == 0.0f) {
        // Straight up or down (the ground probes): one cell.
        const Vector3 o = ray.origin;
        if (o.x < extent_.min.x || o.x > extent_.max.x || o.z < extent_.min.z || o.z > extent_.max.z) return;
        for (const Id id : Bucket(CellOf(o.x), CellOf(o.z))) visit(id);
        return;
    }
    // Clip the ray to what the grid holds.
    float      t0   = 0.0f;
    float      t1   = ray.length;
    const auto clip = [&](float o, float d, float lo, float hi) {
        if (std::fabs(d) < 1e-12f) return o >= lo && o <= hi;
        float a = (lo - o) / d;
        float b = (hi - o) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!clip(ray.origin.x, ray.direction.x, extent_.min.x, extent_.max.x) ||
        !clip(ray.origin.y, ray.direction.y, extent_.min.y, extent_.max.y) ||
        !clip(ray.origin.z, ray.direction.z, extent_.min.z, extent_.max.z))
        return;

    const Vector3 start = ray.origin + ray.direction * t0;
    const Vector3 end   = ray.origin + ray.direction * t1;
    int           x     = CellOf(start.x);
    int           z     = CellOf(start.z);
    const int     ex    = CellOf(end.x);
    const int     ez    = CellOf(end.z);
    const float   inf   = std::numeric_limits<float>::infinity();
    const auto    setup = [&](float o, float d, int c, int& step, float& next, float& delta) {
        if (d > 1e-12f) {
            step  = 1;
            next  = (static_cast<float>(c + 1) * cell_ - o) / d;
            delta = cell_ / d;
        } else if (d < -1e-12f) {
            step  = -1;
            next  = (static_cast<float>(c) * cell_ - o) / d;
            delta = -cell_ / d;
        } else {
            step  = 0;
            next  = inf;
            delta = inf;
        }
    };
    int   sx = 0, sz = 0;
    float nx = inf, nz = inf, dx = inf, dz = inf;
    setup(ray.origin.x, ray.direction.x, x, sx, nx, dx);
    setup(ray.origin.z, ray.direction.z, z, sz, nz, dz);

    // Rounding can make the walk miss the end cell by one; the count bounds it all the same.
    int   left  = std::abs(ex - x) + std::abs(ez - z) + 2;
    float enter = t0;
    for (;;) {
        if (reach() < enter) return;
        for (const Id id : Bucket(x, z)) visit(id);
        if ((x == ex && z == ez) || --left <= 0) return;
        if (nx < nz) {
            enter = nx;
            x += sx;
            nx += dx;
        } else {
            enter = nz;
            z += sz;
            nz += dz;
        }
        if (enter > t1) return;
    }
}

} // namespace vorrowdun::engine
