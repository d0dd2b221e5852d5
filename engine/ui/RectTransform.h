// The rectangle of an interface object: where it sits in its parent's rectangle (anchors,
// anchored position, pivot) and how big it is. Its place is the object's own transform: the
// local position is the pivot's place in the parent, and the transform's z rotation and scale
// turn and grow the rectangle. Under a screen canvas world x and y are logical screen units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

#include <optional>

namespace vorrowdun::engine {

// An axis-aligned rectangle; its edges belong to it.
struct Rect {
    Vector2 min;
    Vector2 max;

    [[nodiscard]] constexpr Vector2 Size() const { return max - min; }
    [[nodiscard]] constexpr Vector2 Center() const { return (min + max) * 0.5f; }
    [[nodiscard]] constexpr bool    Contains(Vector2 p) const {
           return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class RectTransform : public Component {
public:
    // The object's rectangle, added when it has none.
    static RectTransform& Of(GameObject& object);

    // Anchors are fractions of the parent's rectangle (0,0 its lower left, 1,1 its upper right).
    // Apart they stretch the rectangle with the parent; together they pin it to one point.
    [[nodiscard]] Vector2 AnchorMin() const { return anchorMin_; }
    [[nodiscard]] Vector2 AnchorMax() const { return anchorMax_; }
    void                  SetAnchors(Vector2 min, Vector2 max);
    // The point of the rectangle that its place refers to, as a fraction of its size.
    [[nodiscard]] Vector2 Pivot() const { return pivot_; }
    void                  SetPivot(Vector2 pivot);
    // The size beyond what the anchors span: the size itself when they meet at one point.
    [[nodiscard]] Vector2 SizeDelta() const { return sizeDelta_; }
    void                  SetSizeDelta(Vector2 sizeDelta);
    [[nodiscard]] Vector2 Size() const;
    // The pivot's place relative to the anchors' reference point.
    [[nodiscard]] Vector2 AnchoredPosition() const;
    void                  SetAnchoredPosition(Vector2 position);

    // The rectangle in the object's own space (the pivot at 0,0).
    [[nodiscard]] Rect    LocalRect() const;
    [[nodiscard]] Vector3 WorldCenter() const;
    // Where the line through `origin` along `direction` meets the rectangle's plane, as a
    // point of the object's own space; none when it runs along the plane (or the rectangle
    // is flattened to nothing). `aheadOnly` refuses meetings behind the origin.
    [[nodiscard]] std::optional<Vector2> LocalPointOnPlane(Vector3 origin, Vector3 direction,
                                                           bool aheadOnly) const;

    // Defaults: anchors and pivot at the centre, 100 x 100.
    RectTransform() = default;

private:
    [[nodiscard]] Rect    ParentRect() const;
    [[nodiscard]] Vector2 AnchorReference() const;
    // Runs a change of size, anchors or pivot, keeping the anchored positions of this rect and
    // of the rects below it.
    template <class F> void KeepingLayout(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

} // namespace vorrowdun::engine
