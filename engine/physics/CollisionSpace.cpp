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
        stamps_.push_back(0);
    }
    SpaceItem& it = items_[id];
    it            = SpaceItem{};
    it.used       = true;
    it.order      = order;
    it.user       = user;
    return id;
}

void CollisionSpace::Remove(Id id) {
    SpaceItem& it = At(id);
    if (!it.used) return;
    grid_.Remove(id);
    it = SpaceItem{};
    free_.push_back(id);
}

void CollisionSpace::SetLive(Id id, bool live) {
    SpaceItem& it = At(id);
    if (!it.used) throw std::logic_error("collision space: item not in use");
    if (it.live == live) return;
    it.live = live;
    if (live) {
        grid_.Insert(id, it.bounds);
    } else {
        grid_.Remove(id);
    }
}

void CollisionSpace::SetShape(Id id, const Shape& shape) {
    SpaceItem& it = At(id);
    it.shape      = shape;
    it.bounds     = shape.WorldBounds();
    if (it.live) grid_.Move(id, it.bounds);
}

void CollisionSpace::SetLayer(Id id, int layer) {
    SpaceItem& it = At(id);
    it.layer      = layer;
    it.layerBit   = LayerBit(layer);
}

std::uint32_t CollisionSpace::NextStamp() const {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

std::optional<CollisionSpace::RayHit> CollisionSpace::CastRay(const Ray& ray, LayerMask mask,
                                                              QueryTriggers triggers) const {
    const bool    skipTriggers = triggers == QueryTriggers::Ignore;
    Ray           probe        = ray;
    std::uint64_t bestOrder    = 0;
    RayHit        best;
    bool          found = false;
    // An item in several cells is tried once per cell: harmless, as a second try of the same
    // item never beats its first.
    grid_.VisitRay(
        ray,
        [&](Id id) {
            const SpaceItem& it = items_[id];
            if (!(it.layerBit & mask) || !it.queried || (skipTriggers && it.trigger)) return;
            const auto e = RayEnter(it.shape, probe);
            if (!e) return;
            if (found && (e->distance > best.entry.distance ||
                          (e->distance == best.entry.distance && it.order >= bestOrder)))
                return;
            best         = {id, *e};
            bestOrder    = it.order;
            found        = true;
            probe.length = e->distance;
        },
        [&] { return probe.length; });
    if (!found) return std::nullopt;
    return best;
}

void CollisionSpace::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                   std::vector<Id>& out) const {
    out.clear();
    if (!(radius >= 0.0f)) return;
    const bool    skipTriggers = triggers == QueryTriggers::Ignore;
    const Vector3 r{radius, radius, radius};
    ForEachNear({center - r, center + r}, [&](Id id) {
        const SpaceItem& it = items_[id];
        if (!(it.layerBit & mask) || !it.queried || (skipTriggers && it.trigger)) return;
        if (WithinSphere(it.shape, center, radius)) out.push_back(id);
    });
    std::sort(out.begin(), out.end(), [&](Id a, Id b) { return items_[a].order < items_[b].order; });
}

} // namespace vorrowdun::engine
