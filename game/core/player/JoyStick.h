// The on-screen stick the player walks with: a finger on its base moves the knob within a circle
// and gives eight directions, one axis alone near it and both between. The stick follows the
// finger that pressed it and lets go when that finger lifts; other fingers do not move it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <optional>

namespace vorrowdun {

class JoyStick : public engine::Component, public engine::PressHandler, public engine::DragHandler {
public:
    bool                           draggingJoy = false; // a finger is on the stick
    engine::Ref<engine::Transform> point;               // the knob (scene data)
    engine::Vector3                axis;                // unit direction to the finger, zero at rest
    float                          radius = 0.0f;       // how far the knob leaves the centre
    engine::Vector3                initCenter;          // the knob's rest place on the screen
    engine::Color                  oriColor      = engine::Color::White(); // at rest (scene data)
    engine::Color                  draggingColor = engine::Color::White(); // pressed (scene data)
    float                          xx            = 0.0f;                   // -1, 0 or +1
    float                          yy            = 0.0f;                   // -1, 0 or +1

protected:
    void OnStart() override;
    void OnPressed(const engine::PointerEvent& e) override;
    void OnDragged(const engine::PointerEvent& e) override;
    void OnReleased(const engine::PointerEvent& e) override;
    void OnDragEnded(const engine::PointerEvent& e) override;

private:
    // The knob and the direction follow the finger at `position`.
    void Follow(engine::Vector2 position);
    void LetGo();

    static constexpr float numberZero = 0.0f;
    static constexpr float number05   = 0.5f; // the direction threshold
    static constexpr float number1    = 1.0f;

    engine::Ref<engine::Image> joyStickImg;
    float                      distance = 0.0f; // of the last touch from the centre
    std::optional<int>         finger;          // the pointer that pressed the stick
};

} // namespace vorrowdun
