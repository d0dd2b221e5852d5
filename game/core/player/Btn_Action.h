// The action button: the player uses whatever the hand slot holds with it. It keeps the button's
// icon, the carried model, the build grid, a carried torch's light and warmth and the haze of
// carried dung in step with the hand slot; a press turns the hand item into the player's state
// (a swing, a scoop, a repair, fertilising, fishing, eating), and for what is used up a hold bar
// fills for the item's own time before the use is carried out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <optional>
#include <string>

namespace vorrowdun {

class FogMaskMngr;
class Inventory;
class Item;
class PlayerCtrl;
class RandomBoxDatabase;
class VDSystem;

class Btn_Action : public engine::Component, public engine::PressHandler {
public:
    engine::Ref<VDSystem>           VD;
    engine::Ref<Inventory>          inventory;
    engine::Ref<RandomBoxDatabase>  RBDatabase;   // on the object tagged "ItemDatabase"
    engine::Ref<FogMaskMngr>        fogMaskMngr;  // on the object tagged "FogMaskManager"
    engine::Ref<engine::GameObject> weaponObj;    // the carried tool, tagged "CarryWeapon"
    engine::Ref<engine::GameObject> itemObj;      // the carried item, tagged "CarryItem"
    engine::Ref<engine::GameObject> tempBuildObj; // the placement preview (scene data)
    engine::Ref<engine::MeshFilter> weaponMesh, itemMesh, tempBuildMesh;
    engine::Ref<engine::Image>      selectActImg;          // the icon: the image of the button's first child
    std::string                     BasicImg;              // the bare-hands icon (scene data)
    bool                            longTimeTouch = false; // a hold bar or the fishing bar runs
    float                           loadingTime   = 0.0f;  // seconds held, or the fishing bar's angle
    engine::Ref<engine::GameObject> loadingParentObj;      // the hold bar (scene data)
    engine::Ref<engine::Image>      loadingBarImage;       // its fill: the image of its first child
    float                           fishingBarSpeed = 150.0f; // degrees per second
    engine::Ref<engine::GameObject> fishingParentObj;         // the fishing bar (scene data)
    engine::Ref<engine::GameObject> fishingBarImage;          // its child "Bar", which turns
    bool                            haveLight   = false;
    bool                            warming     = false;
    float                           warmPower   = 0.0f; // the torch's power, read at the first frame
    int                             pooEffectID = 22;   // "Haze"
    engine::Ref<engine::GameObject> pooEffectObj;

    // Redraws the button and the player's hands for the hand slot; the inventory calls it
    // whenever the hand slot is chosen or its content changes.
    void SetActButton();
    // Ends a held press from outside (the billboard's reward).
    void ForcePoinerUp();
    // Carries out the use of the hand item once its hold bar is full.
    void CallUseItemFunction();

    engine::Routine TouchingButton();
    engine::Routine ShowFishingBar();
    engine::Routine CheckWarming();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPressed(const engine::PointerEvent& e) override;
    void OnReleased(const engine::PointerEvent& e) override;

private:
    [[nodiscard]] PlayerCtrl* Player() const;
    [[nodiscard]] const Item& Hand() const;
    void                      StartHold();
    // One item `id` into the inventory, or onto the ground when it has no room.
    void GiveItem(int id) const;
    void UseOne() const;
    void EffectAtPlayer(int effectID) const;
    void UseLevelKey();

    engine::WaitSeconds delayWarmWait{5.0f};
    std::optional<int>  pressingPointer;
};

} // namespace vorrowdun
