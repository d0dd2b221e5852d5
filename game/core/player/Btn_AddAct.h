// The structure button beside the action button, and the smaller door button: shown while a
// placed structure is the player's target, they use the structure the windows manager
// remembers — open its window, send the player to the toilet, put raw food on a campfire, cast
// a tower's skill, start the summoning at an altar, open or close a door.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class VDSystem;

class Btn_AddAct : public engine::Component {
public:
    engine::Ref<VDSystem>         VD;
    engine::Ref<engine::Image>    nearStructImg; // the structure's icon on the button (scene data)
    engine::Ref<engine::Collider> doorColl;      // the last door toggled

    // The icon of the remembered structure's item.
    void SetSpriteImg();
    // The structure button pressed.
    void OnPointerDown();
    // The door button pressed.
    void OnSubPointerDown();
    // Raw meat or fish in the hand goes onto the ground at the campfire.
    void UseCampfire();
    // An open door closes, a closed one opens.
    void OpenDoor();

protected:
    void OnCreate() override;
    // The button goes as soon as the structure it remembers is removed or hidden.
    void OnLateFrame() override;

private:
    // The remembered structure while it still stands; none once removed or hidden.
    [[nodiscard]] engine::GameObject* Structure() const;
    // Turns the player toward the target; false (and nothing more happens) without one.
    [[nodiscard]] bool FaceTarget() const;
};

} // namespace vorrowdun
