// The anvil's window: the tool or armour piece in the hand slot back to full durability, paid
// with its repair recipe or, once per cool-down, free after a rewarded ad. The free repair's
// state and its cool-down belong to the windows manager, which counts it down on this window's
// display.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace vorrowdun {

class BlueprintDatabase;
class ConfirmCraft;
class VDSystem;

class AnvilWindow : public engine::Component {
public:
    engine::Ref<VDSystem>           VD;
    engine::Ref<BlueprintDatabase>  blueprintDatabase; // tagged "BlueprintDatabase"
    engine::Ref<ConfirmCraft>       confirmCraft;      // on the object tagged "Inventory"
    int                             curRepairPrintIndex = -1;
    engine::Ref<engine::Image>      itemImage; // the hand item's icon (scene data)
    engine::Ref<engine::Text>       itemText;  // and its name
    engine::Ref<engine::Text>       durPer;    // the durability in percent
    std::string                     per = " %";
    engine::Ref<engine::Image>      durBar;
    engine::Ref<engine::Text>       toolTip; // the repair recipe's materials
    bool                            repairable = false;
    engine::Ref<engine::GameObject> makingButton, notMakingButton; // the paid repair, usable or not
    engine::Ref<engine::GameObject> freeButton, notFreeButton;     // the free repair, usable or not
    engine::Ref<engine::GameObject> coolTimeObj;                   // the free repair's cool-down display
    engine::Ref<engine::Image>      coolTimeBar;
    engine::Ref<engine::Text>       coolTimeText;

    // Redraws the window for the hand item.
    void ResetWindow();
    // The repair button: the recipe's ingredients for full durability.
    void RepairObject();
    // The free-repair button asks for a rewarded ad; its outcome.
    void ShowAd_Anvil();
    void SuccessAd_Anvil();
    void FailAd_Anvil();
    // Full durability for nothing; the cool-down starts.
    void FreeRepairObject();

    // "75.0 %" for a fill of 0.75: one decimal place.
    [[nodiscard]] static std::string PercentText(float fill);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void SetRepairUsable(bool usable);
    void SetFreeUsable(bool usable);
    // The hand item back to full: sound, effect, event.
    void Restore();
};

} // namespace vorrowdun
