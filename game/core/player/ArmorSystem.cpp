/*
 * Turns an armour item into a visible model and a player bonus. Item ids map to models by a fixed
 * offset, and OnStart fills armorGroup in that order and hides everything. Each change first hides
 * all models of its kind, then shows at most one, then sets the bonus afresh from the player's
 * innate value. Chest and shoes never touch each other's models or bonus.
 */
#include "game/core/player/ArmorSystem.h"

#include "engine/core/World.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/player/StatebarGauge.h"

#include <algorithm>

namespace vorrowdun {

// The order is a rule: a name's index plus kFirstArmorID must equal its item id, and the first
// kChestCount names must be the chests.
const std::vector<std::string_view>& ArmorSystem::ModelNames() {
    // clang-format off
    static const std::vector<std::string_view> names = {
    //   index  model           item
        /* 0 */ "Chest_Iron",   // 16
        /* 1 */ "Chest_Silver", // 17
        /* 2 */ "Chest_Gold",   // 18
        /* 3 */ "Chest_Dia",    // 19
        /* 4 */ "Shoes_Iron",   // 20
        /* 5 */ "Shoes_Silver", // 21
        /* 6 */ "Shoes_Gold",   // 22
        /* 7 */ "Shoes_Dia",    // 23
    };
    // clang-format on
    return names;
}

void ArmorSystem::OnCreate() {
    if (engine::GameObject* player = engine::FindWithTag("Player"))
        playerCtrl = player->GetComponent<PlayerCtrl>();
}

void ArmorSystem::OnStart() {
    const std::vector<std::string_view>& names = ModelNames();
    armorGroup.assign(names.size(), {});
    for (engine::GameObject* model : engine::FindAllWithTag("Armor")) {
        // Models are placed by name, so the order in which the scene returns them does not matter.
        // A missing model leaves its entry empty, and an unlisted name is skipped.
        const auto named = std::find(names.begin(), names.end(), model->Name());
        if (named != names.end()) armorGroup[static_cast<std::size_t>(named - names.begin())] = *model;
    }
    Hide(0, static_cast<int>(armorGroup.size()));
}

void ArmorSystem::SetHideAmor(const Item& item, bool on) {
    if (item.itemType == Item::ItemType::Chest) {
        // Hiding the whole kind first means a swap from iron to gold never leaves two chests
        // showing.
        AllHideChest();
        if (on) Show(item.itemID - kFirstArmorID);
        SetChestBonus(on ? item.hp : 0.0f);
    } else if (item.itemType == Item::ItemType::Shoes) {
        AllHideShoes();
        // Shoes with id 22 give index 22 - 16 = 6, the model "Shoes_Gold".
        if (on) Show(item.itemID - kFirstArmorID);
        // For shoes the item's hp field holds the speed bonus.
        SetShoesBonus(on ? item.hp : 0.0f);
    }
}

void ArmorSystem::BreakAmor(int index) {
    if (index == 0) {
        AllHideChest();
        SetChestBonus(0.0f);
    } else {
        AllHideShoes();
        SetShoesBonus(0.0f);
    }
}

void ArmorSystem::AllHideChest() {
    Hide(0, kChestCount);
}

void ArmorSystem::AllHideShoes() {
    // Shoes take the entries from 4 up to the end of the group.
    Hide(kChestCount, static_cast<int>(armorGroup.size()));
}

// A piece without its model still gives its bonus.
void ArmorSystem::Show(int index) {
    // An id outside the armour range shows nothing instead of indexing past the group.
    if (index < 0 || index >= static_cast<int>(armorGroup.size())) return;
    if (engine::GameObject* model = armorGroup[static_cast<std::size_t>(index)].Get()) model->SetActive(true);
}

// The range is half open: end itself is not hidden.
void ArmorSystem::Hide(int first, int end) {
    for (int i = first; i < end && i < static_cast<int>(armorGroup.size()); ++i)
        if (engine::GameObject* model = armorGroup[static_cast<std::size_t>(i)].Get())
            if (model->ActiveSelf()) model->SetActive(false);
}

// HP above the new maximum is cut down to it.
void ArmorSystem::SetChestBonus(float hp) {
    if (!playerCtrl) return;
    // The sum starts from the innate value, so repeated calls do not pile up: 100 innate with a 20
    // chest stays 120, and taking it off gives 100.
    playerCtrl->hp_Max = playerCtrl->hp_Innate + hp;
    if (StatebarGauge* gauges = playerCtrl->statebarGauge.Get()) {
        // The gauges are called after the maximum has changed, so that they work with the new one.
        gauges->CheckHp();
        gauges->SetHpBar(true);
    }
}

void ArmorSystem::SetShoesBonus(float speed) {
    if (!playerCtrl) return;
    playerCtrl->speed_Cur = playerCtrl->speed_Innate + speed;
    // The speed in use is overwritten too, so the change takes effect at once.
    playerCtrl->speed     = playerCtrl->speed_Cur;
}

} // namespace vorrowdun
