/*
 * Places a rectangle in its parent's and keeps it there when the layout changes. Nothing derived
 * is stored: size and anchor reference are worked out from the parent's rectangle on request, up
 * the chain of rects, while the transform's local position holds the place. A change of anchors,
 * pivot or size therefore goes through KeepingLayout, which rewrites the local positions that
 * depend on it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <utility>
#include <vector>

namespace vorrowdun::engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Below which a line counts as running along a plane.
constexpr float kParallel = 1e-6f;

// Every rect of the subtree under `root` (root included) reached through rects, parents first.
void CollectRects(RectTransform& root, std::vector<RectTransform*>& out) {
    out.push_back(&root);
    Transform& t = root.transform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        // An object without a rect ends the branch: rects below it see an empty parent rectangle,
        // so no change above reaches them.
        if (auto* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>())
            CollectRects(*child, out);
    }
}

} // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

template <class F> void RectTransform::KeepingLayout(F&& change) {
    std::vector<RectTransform*> rects;
    CollectRects(*this, rects);
    // If a parent 200 wide grows to 300 about its centre, a child anchored to its right edge at
    // -10 moves from local x 90 to 140.
    std::vector<Vector2> kept;
    kept.reserve(rects.size());
    for (RectTransform* r : rects) kept.push_back(r->AnchoredPosition());
    change();
    for (std::size_t i = 0; i < rects.size(); ++i) rects[i]->SetAnchoredPosition(kept[i]);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    KeepingLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    KeepingLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    KeepingLayout([&] { sizeDelta_ = sizeDelta; });
}

Vector2 RectTransform::Size() const {
    // In a parent 400 wide, anchors at 0.25 and 0.75 span 200, and a size delta of -20 makes 180.
    return Mul(ParentRect().Size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::ParentRect() const {
    if (const Transform* parent = transform().Parent()) {
        if (const auto* rect = parent->gameObject().GetComponent<RectTransform>()) return rect->LocalRect();
    }
    return {};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect    parent = ParentRect();
    const Vector2 lo     = parent.min + Mul(parent.Size(), anchorMin_);
    const Vector2 hi     = parent.min + Mul(parent.Size(), anchorMax_);
    // With the anchors apart, the pivot picks the point between them.
    return lo + Mul(hi - lo, pivot_);
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3 local = transform().LocalPosition();
    return Vector2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 p = AnchorReference() + position;
    transform().SetLocalPosition({p.x, p.y, transform().LocalPosition().z});
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    // Pivot (0.5, 0) and size 100 x 40 give (-50, 0) to (50, 40).
    const Vector2 min  = -Mul(pivot_, size);
    return {min, min + size};
}

Vector3 RectTransform::WorldCenter() const {
    const Vector2 c = LocalRect().Center();
    return transform().TransformPoint({c.x, c.y, 0.0f});
}

std::optional<Vector2> RectTransform::LocalPointOnPlane(Vector3 origin, Vector3 direction,
                                                        bool aheadOnly) const {
    const Transform& t     = transform();
    const Vector3    scale = t.LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return std::nullopt; // a popup scaled to nothing
    const Vector3 normal = t.Forward();
    const float   facing = Dot(normal, direction);
    if (std::fabs(facing) < kParallel) return std::nullopt;
    // Measured in lengths of `direction`, which need not be a unit vector.
    const float along = Dot(normal, t.Position() - origin) / facing;
    if (aheadOnly && along < 0.0f) return std::nullopt;
    const Vector3 local = t.InverseTransformPoint(origin + direction * along);
    return Vector2{local.x, local.y};
}

} // namespace vorrowdun::engine
