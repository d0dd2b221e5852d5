/*
 * Sets up canvases and works out what the canvas groups on and above an object add up to. A canvas
 * puts itself on the engine's list when built and takes itself off when destroyed. The group
 * queries share one upward walk, ForEachGroup, which passes over disabled groups: alpha multiplies
 * along the whole path, while the yes-or-no queries stop at the first group that refuses.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace vorrowdun::engine {

namespace {

// Calls `visit` with every enabled group on the object and its ancestors, nearest first, until
// it returns false.
template <class F> void ForEachGroup(GameObject& object, F&& visit) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->gameObject();
        for (int i = 0; i < o.ComponentCount(); ++i) {
            const auto* g = dynamic_cast<const CanvasGroup*>(&o.ComponentAt(i));
            if (g && g->Enabled() && !visit(*g)) return;
        }
    }
}

} // namespace

Canvas::Canvas(Mode mode) : mode_(mode) {
    GetService<UiSystem>(); // dispatches from the next frame on
    RectTransform& rect = RectTransform::Of(gameObject());
    // A canvas under a parent, or in another mode, keeps the placement it has. With the pivot in
    // the middle, a position of half the screen size puts one corner at the origin.
    if (mode_ == Mode::Screen && !transform().Parent()) {
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({kScreenWidth, kScreenHeight});
        transform().SetLocalPosition({kScreenWidth * 0.5f, kScreenHeight * 0.5f, 0.0f});
        transform().SetLocalRotation({});
        transform().SetLocalScale(Vector3::One());
    }
    Engine::Current().ListComponent(*this, typeid(Canvas));
}

Canvas::~Canvas() {
    Engine::Current().UnlistComponent(*this, typeid(Canvas));
}

Canvas* Canvas::Of(GameObject& object) {
    return object.GetComponentInParent<Canvas>();
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Clamp01(alpha);
}

float CanvasGroup::AlphaAt(GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two groups at 0.5 give 0.25, and no group at all leaves 1.
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(GameObject& object) {
    bool on = true;
    // The assignment is also the visitor's return value, so a refusal both ends the walk and stays
    // as the answer.
    ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.Interactable(); });
    return on;
}

bool CanvasGroup::TouchableAt(GameObject& object) {
    // An object with no enabled group on its path counts as touchable.
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.CatchesTouches(); });
    return on;
}

} // namespace vorrowdun::engine
