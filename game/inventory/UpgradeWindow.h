// The upgrade window: the structure beside the player and the next level of its family (doors,
// walls, attack towers, cannons, power towers; the next level is always the next id), paid with
// that level's craft recipe and the extra electricity it needs. The new level stands where the
// old one stood.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace vorrowdun {

class ConfirmCraft;
class VDSystem;

class UpgradeWindow : public engine::Component {
public:
    engine::Ref<VDSystem>           VD;
    engine::Ref<ConfirmCraft>       confirmCraft;   // on the object tagged "Inventory"
    engine::Ref<engine::GameObject> curSelecObject; // the structure being upgraded
    int                             curSelecObjectID = -1;
    engine::Ref<engine::Image>      beforeImage, afterImage; // the icons of this level and the next
    engine::Ref<engine::Text>       beforeText, afterText;   // and their names
    engine::Ref<engine::Image>      blackImage;              // covers the next level while it cannot be made
    std::string               lockImage = "UpgradeLock";     // what a last level shows instead of a next one
    engine::Ref<engine::Text> lockText;                      // "To Be Updated..."
    engine::Ref<engine::Text> toolTip;                       // the next level's materials
    bool                      crafting = false;
    engine::Ref<engine::GameObject> makingButton, notMakingButton;

    // Whether item `id` is the last level of its family (or of no family at all).
    [[nodiscard]] static bool IsLastLevel(int id);

    // Redraws the window for the structure beside the player.
    void ResetWindow();
    // The upgrade button.
    void UpgradeObject();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void SetUsable(bool usable);
    // The window's structure still stands as it was when the window was drawn.
    [[nodiscard]] bool StillStands() const;

    engine::Vector3 selectedAt_; // where the structure stood when the window was drawn
};

} // namespace vorrowdun
