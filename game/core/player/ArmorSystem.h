// The armour the player wears: at most one chest model and one shoes model shown on the
// character, and their bonus: a chest adds its HP to the maximum HP, shoes add theirs to the
// walking speed. The equipment slots call it when a piece is put on, taken off or breaks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/Item.h"

#include <string_view>
#include <vector>

namespace vorrowdun {

class PlayerCtrl;

class ArmorSystem : public engine::Component {
public:
    static constexpr int kFirstArmorID = 16; // "Chest_Iron"; the models follow in item order
    static constexpr int kChestCount   = 4;

    // The eight models, tagged "Armor", indexed by item id - 16: the chests, then the shoes.
    std::vector<engine::Ref<engine::GameObject>> armorGroup;

    // Puts a chest or shoes on (`on`: its model and bonus) or takes that kind off; other items are
    // ignored.
    void SetHideAmor(const Item& item, bool on);
    // Takes off the chest (0) or the shoes (any other slot) when its slot is emptied or it breaks.
    void BreakAmor(int index);
    void AllHideChest();
    void AllHideShoes();

    // The model names in item order.
    [[nodiscard]] static const std::vector<std::string_view>& ModelNames();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Show(int index);
    void Hide(int first, int end);
    void SetChestBonus(float hp);
    void SetShoesBonus(float speed);

    engine::Ref<PlayerCtrl> playerCtrl; // tagged "Player"
};

} // namespace vorrowdun
