// The shapes the physics world knows, each with its layer and flags, kept in a spatial grid:
// ray casts, sphere overlaps and the neighbour searches that bodies and contacts need. Items
// that are not live (a hidden object, a disabled collider) take part in nothing.
#pragma once

#include "engine/physics/Shape.h"
#include "engine/physics/SpatialGrid.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vorrowdun::engine {

// One bit per layer 0..31.
using LayerMask                              = std::uint32_t;
inline constexpr LayerMask        kAllLayers = 0xffffffffu;
[[nodiscard]] constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

// Whether a query meets trigger volumes.
enum class QueryTriggers : std::uint8_t {
    Meet   = 0,
    Ignore = 1,
};

// One item as the world reads it; the searches read a packed copy of what they filter on.
struct SpaceItem {
    Bounds        bounds;
    int           layer   = 0;
    std::uint64_t order   = 0; // creation order: ties and result lists go by it
    bool          used    = false;
    bool          live    = false;
    bool          trigger = false;
    bool          queried = true;  // met by ray casts and sphere overlaps
    bool          mobile  = false; // moved by a body's own motion
    void*         user    = nullptr;
    Shape         shape;
};

class CollisionSpace {
public:
    using Id = SpatialGrid::Id;

    explicit CollisionSpace(float cellSize = 4.0f);

    // A new item, not live yet.
    [[nodiscard]] Id Add(std::uint64_t order, void* user = nullptr);
    void             Remove(Id id);
    void             SetLive(Id id, bool live);
    void             SetShape(Id id, const Shape& shape);
    void             SetLayer(Id id, int layer);
    void             SetTrigger(Id id, bool trigger);
    void             SetQueried(Id id, bool queried);
    void             SetMobile(Id id, bool mobile) { At(id).mobile = mobile; }

    [[nodiscard]] const SpaceItem& Item(Id id) const { return items_.at(id); }
    // Every id in use is below this.
    [[nodiscard]] Id Capacity() const { return static_cast<Id>(items_.size()); }

    struct RayHit {
        Id       id = 0;
        RayEntry entry;
    };
    // The nearest entry along the ray among live, queried items on the mask's layers; equal
    // distances go to the earlier-made item.
    [[nodiscard]] std::optional<RayHit> CastRay(const Ray& ray, LayerMask mask, QueryTriggers triggers) const;
    // Live, queried items on the mask's layers within `radius` of `center`, in creation order.
    void OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers,
                       std::vector<Id>& out) const;

    // Calls visit(id) once for each live item whose bounds meet `box`.
    template <class F> void ForEachNear(const Bounds& box, F&& visit) const;

private:
    // What a search reads of every candidate, packed apart from the shapes so that the
    // candidates of a whole neighbourhood stay in the cache.
    struct Near {
        Bounds             bounds;
        LayerMask          layerBit = 1;
        std::uint32_t      stamp    = 0;
        bool               queried  = true;
        bool               trigger  = false;
        bool               box      = false; // an unrotated box: its bounds are its shape
        [[nodiscard]] bool Meets(LayerMask mask, bool skipTriggers) const {
            return (layerBit & mask) && queried && !(skipTriggers && trigger);
        }
    };

    [[nodiscard]] SpaceItem& At(Id id) { return items_.at(id); }
    // A fresh mark for one search; each item is visited once per mark.
    [[nodiscard]] std::uint32_t NextStamp() const;

    SpatialGrid               grid_;
    std::vector<SpaceItem>    items_;
    mutable std::vector<Near> near_; // by id, beside items_
    std::vector<Id>           free_;
    mutable std::uint32_t     stamp_ = 0;
};

template <class F> void CollisionSpace::ForEachNear(const Bounds& box, F&& visit) const {
    const std::uint32_t mark = NextStamp();
    grid_.VisitBox(box, [&](Id id) {
        Near& n = near_[id];
        if (n.stamp == mark) return;
        n.stamp = mark;
        if (n.bounds.Overlaps(box)) visit(id);
    });
}

} // namespace vorrowdun::engine
