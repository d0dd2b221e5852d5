/*
 * Hands out ids for shapes and answers ray and sphere queries over the live ones. Each id indexes
 * two parallel arrays, the full items and a packed copy of what searches filter on, so a setter
 * that touches a shared field must write both. An item is put into the grid on going live. Queries
 * take candidates from the grid, reject on the packed copy first, and test exact shapes last.
 */
#include "engine/physics/CollisionSpace.h"

#include <algorithm>
#include <stdexcept>

namespace vorrowdun::engine {

CollisionSpace::CollisionSpace(float cellSize) : grid_(cellSize) {}

CollisionSpace::Id CollisionSpace::Add(std::uint64_t order, void* user) {
    Id id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<Id>(items_.size());
        items_.emplace_back();
        near_.emplace_back();
    }
    SpaceItem& it = items_[id];
    // A reused id must show nothing of its former item. The stamp goes back to 0, which NextStamp
    // never hands out, so the next search still visits it.
    it            = SpaceItem{};
    near_[id]     = Near{};
    it.used       = true;
    it.order      = order;
    it.user       = user;
    return id;
}

void CollisionSpace::Remove(Id id) {
    SpaceItem& it = At(id);
    // A second Remove must stop here, or the id would enter the free list twice and two later
    // items would share it.
    if (!it.used) return;
    grid_.Remove(id);
    it        = SpaceItem{};
    near_[id] = Near{};
    free_.push_back(id);
}

void CollisionSpace::SetLive(Id id, bool live) {
    SpaceItem& it = At(id);
    if (!it.used) throw std::logic_error("collision space: item not in use");
    if (it.live == live) return;
    it.live = live;
    if (live) {
        // Bounds set while the item was not live reach the grid only now.
        grid_.Insert(id, it.bounds);
    } else {
        grid_.Remove(id);
    }
}

void CollisionSpace::SetShape(Id id, const Shape& shape) {
    SpaceItem& it    = At(id);
    it.shape         = shape;
    it.bounds        = shape.WorldBounds();
    near_[id].bounds = it.bounds;
    // CastRay tests such a box by its bounds alone and never reads its shape.
    near_[id].box    = shape.kind == ShapeKind::Box && shape.aligned;
    if (it.live) grid_.Move(id, it.bounds);
}

void CollisionSpace::SetLayer(Id id, int layer) {
    At(id).layer       = layer;
    // A layer outside 0..31 gives an empty bit, so no query mask matches the item.
    near_[id].layerBit = LayerBit(layer);
}

void CollisionSpace::SetTrigger(Id id, bool trigger) {
    At(id).trigger    = trigger;
    near_[id].trigger = trigger;
}

void CollisionSpace::SetQueried(Id id, bool queried) {
    At(id).queried    = queried;
    near_[id].queried = queried;
}

std::uint32_t CollisionSpace::NextStamp() const {
    // When the counter wraps, stamps left by old searches could equal new marks and hide items, so
    // all are cleared and counting restarts at 1.
    if (++stamp_ == 0) {
        for (Near& n : near_) n.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

namespace {

// Whether the ray passes through the box within its length (`inverse` holds 1 / direction).
[[nodiscard, gnu::always_inline]] inline bool Crosses(const Bounds& b, const Ray& ray, Vector3 inverse) {
    float      t0   = 0.0f;
    float      t1   = ray.length;
    const auto slab = [&](float o, float d, float inv, float lo, float hi) {
        // A ray parallel to the slab has an infinite inverse, and 0 times infinity is not a
        // number, so the origin alone decides.
        if (d == 0.0f) return o >= lo && o <= hi;
        float a = (lo - o) * inv;
        float c = (hi - o) * inv;
        // A negative direction meets the high face first: from 0 along -1, a slab of -3..-2 gives
        // 3 and 2, swapped to 2 and 3.
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        return t0 <= t1;
    };
    return slab(ray.origin.x, ray.direction.x, inverse.x, b.min.x, b.max.x) &&
           slab(ray.origin.y, ray.direction.y, inverse.y, b.min.y, b.max.y) &&
           slab(ray.origin.z, ray.direction.z, inverse.z, b.min.z, b.max.z);
}

} // namespace

std::optional<CollisionSpace::RayHit> CollisionSpace::CastRay(const Ray& ray, LayerMask mask,
                                                              QueryTriggers triggers) const {
    const bool    skipTriggers = triggers == QueryTriggers::Ignore;
    const Vector3 inverse{1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z};
    const bool    alongY    = ray.direction.x == 0.0f && ray.direction.z == 0.0f && ray.direction.y != 0.0f;
    Ray           probe     = ray;
    std::uint64_t bestOrder = 0;
    RayHit        best;
    bool          found = false;
    // An item in several cells is tried once per cell: harmless, as a second try of the same
    // item never beats its first.
    grid_.VisitRay(
        ray,
        [&](Id id) __attribute__((always_inline)) {
            const Near& n = near_[id];
            if (!n.Meets(mask, skipTriggers)) return;
            std::optional<RayEntry> e;
            if (n.box) {
                e = alongY ? RayEnterBoundsAlongY(n.bounds, probe, inverse.y)
                           : RayEnterBounds(n.bounds, probe, inverse);
            } else {
                // Most candidates of a cell lie beside the ray: their bounds tell at once.
                if (!Crosses(n.bounds, probe, inverse)) return;
                e = RayEnter(items_[id].shape, probe);
            }
            if (!e) return;
            const SpaceItem& it = items_[id];
            // On equal distance the lower order wins whatever the visiting order: order 3 replaces
            // order 7 at distance 5, but 7 does not replace 3.
            if (found && (e->distance > best.entry.distance ||
                          (e->distance == best.entry.distance && it.order >= bestOrder)))
                return;
            best         = {id, *e};
            bestOrder    = it.order;
            found        = true;
            // Shortening the probe lets later candidates fail early, and the grid reads the same
            // length through the last lambda.
            probe.length = e->distance;
        },
        [&] { return probe.length; });
    if (!found) return std::nullopt;
    return best;
}

void CollisionSpace::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                   std::vector<Id>& out) const {
    out.clear();
    // Written as a negation so that a NaN radius also gives an empty list.
    if (!(radius >= 0.0f)) return;
    const bool    skipTriggers = triggers == QueryTriggers::Ignore;
    const Vector3 r{radius, radius, radius};
    // The box around the sphere also takes in items near its corners, which WithinSphere then
    // drops.
    ForEachNear({center - r, center + r}, [&](Id id) {
        if (near_[id].Meets(mask, skipTriggers) && WithinSphere(items_[id].shape, center, radius))
            out.push_back(id);
    });
    std::sort(out.begin(), out.end(), [&](Id a, Id b) { return items_[a].order < items_[b].order; });
}

} // namespace vorrowdun::engine
