// Canvases hold interface objects: a screen canvas covers the 1920 x 1080 logical screen, a
// world canvas stands in the world (the HP bar over a structure) and is seen through the main
// camera. Canvas groups fade, lock and let touches through whole subtrees.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vorrowdun::engine {

class Canvas : public Component {
public:
    enum class Mode {
        Screen = 0,
        World  = 1,
    };

    // A screen canvas at the root of its hierarchy is placed over the whole screen, so that its
    // children's world x and y are logical screen points.
    // A canvas keeps itself on the engine's list of canvases while it exists.
    explicit Canvas(Mode mode = Mode::Screen);
    ~Canvas() override;

    [[nodiscard]] Mode GetMode() const { return mode_; }
    // Canvases draw in ascending order, world canvases below screen canvases; equal orders keep
    // find order. A canvas inside another draws as a layer of its own.
    [[nodiscard]] int SortOrder() const { return sortOrder_; }
    void              SetSortOrder(int order) { sortOrder_ = order; }

    // The nearest canvas at or above the object; nullptr when it is on none. One canvas per
    // object.
    [[nodiscard]] static Canvas* Of(GameObject& object);

private:
    Mode mode_;
    int  sortOrder_ = 0;
};

class CanvasGroup : public Component {
public:
    // Multiplies the alpha of everything drawn below it; held in 0..1.
    [[nodiscard]] float Alpha() const { return alpha_; }
    void                SetAlpha(float alpha);
    // Off: the buttons below it do not click.
    [[nodiscard]] bool Interactable() const { return interactable_; }
    void               SetInteractable(bool on) { interactable_ = on; }
    // Off: nothing below it is hit, and touches reach what lies beneath.
    [[nodiscard]] bool CatchesTouches() const { return catchesTouches_; }
    void               SetCatchesTouches(bool on) { catchesTouches_ = on; }

    // What the enabled groups on the object and its ancestors make of it.
    [[nodiscard]] static float AlphaAt(GameObject& object);
    [[nodiscard]] static bool  InteractableAt(GameObject& object);
    [[nodiscard]] static bool  TouchableAt(GameObject& object);

private:
    float alpha_          = 1.0f;
    bool  interactable_   = true;
    bool  catchesTouches_ = true;
};

} // namespace vorrowdun::engine
