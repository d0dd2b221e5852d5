#include "game/inventory/Inventory.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/ArmorSystem.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/DropItemMngr.h"

#include <string>

namespace vorrowdun {

engine::Ref<Inventory> Inventory::instance;

namespace {

const Item* CatalogueItem(int id) {
    const ItemDatabase& database = FindTagged<ItemDatabase>("ItemDatabase");
    for (const auto& item : database.items)
        if (item->itemID == id) return item.get();
    return nullptr;
}

// A stack loses one, its last one leaves the slot empty; an item that does not stack stays.
void UseOne(Item& slot) {
    if (!slot.plural) return;
    if (slot.itemValue > 1)
        --slot.itemValue;
    else
        slot = Item();
}

} // namespace

void Inventory::OnCreate() {
    if (!instance) instance = this;
    if (engine::GameObject* button = engine::FindWithTag("Button_Action"))
        btn_Action = button->GetComponent<Btn_Action>();
}

void Inventory::OnStart() {
    if (GameMngr::instance && GameMngr::instance->loadLevel) {
        LoadAll();
    } else {
        const VDSystem* VD = VDSystem::Find();
        if (VD && VD->playerCtrl && VD->playerCtrl->actor.startItemID >= 0)
            AddItem(VD->playerCtrl->actor.startItemID);
    }
    if (btn_Action) btn_Action->SetActButton();
}

const Item& Inventory::HandItem() const {
    return engine::At(Items, selectActSlotIndex, "hand slot");
}

void Inventory::CallUseItem(int index) {
    UseOne(engine::At(Items, index, "slot"));
    if (btn_Action) btn_Action->SetActButton();
}

void Inventory::ChangeItem(int id) {
    UseOne(engine::At(Items, selectActSlotIndex, "hand slot"));
    if (!AddItem(id) && DropItemMngr::instance) DropItemMngr::instance->DropItem(id);
}

void Inventory::DeleteItem(int index) {
    engine::At(Items, index, "slot") = Item();
    if (btn_Action) btn_Action->SetActButton();
}

void Inventory::DurabilityDown() {
    Item& hand = engine::At(Items, selectActSlotIndex, "hand slot");
    if (hand.itemType == Item::ItemType::None || hand.durability <= 0.0f) return;
    hand.curDur -= 1.0f;
    if (hand.curDur > 0.0f) return;
    if (SoundMngr::instance) SoundMngr::instance->BreakeSound();
    hand = Item();
    if (btn_Action) btn_Action->SetActButton();
}

void Inventory::DropItemOnCampfire() {
    const Item& hand = HandItem();
    Item        one  = hand;
    if (hand.plural && hand.itemValue > 1) {
        one           = hand.FreshCopy();
        one.itemValue = 1;
    }
    if (DropItemMngr::instance && DropItemMngr::instance->DropItem(one)) CallUseItem(selectActSlotIndex);
}

bool Inventory::AddItem(int id) {
    const Item* row = CatalogueItem(id);
    if (!row) return false;
    if (row->plural)
        for (Item& slot : Items)
            if (slot.itemID == id && slot.itemValue < kStackLimit) {
                ++slot.itemValue;
                if (btn_Action) btn_Action->SetActButton();
                return true;
            }
    for (Item& slot : Items)
        if (slot.itemType == Item::ItemType::None) {
            slot = row->FreshCopy();
            if (btn_Action) btn_Action->SetActButton();
            return true;
        }
    return false;
}

void Inventory::DropAllActSlotItems() {
    for (int i = 0; i < kActSlotCount; ++i) {
        Item& slot = Items[static_cast<std::size_t>(i)];
        if (slot.itemType == Item::ItemType::None) continue;
        if (DropItemMngr::instance && DropItemMngr::instance->DropItem(slot)) slot = Item();
    }
}

void Inventory::SaveAll() {
    SaveData& data = GameMngr::LevelSaveData();
    data.invenItems.clear();
    for (const Item& slot : Items)
        if (!slot.itemName.empty())
            data.invenItems.emplace_back(slot.itemID, slot.itemValue, slot.curHp, slot.curDur);
    data.armorID                  = {-1, -1};
    data.armorDur                 = {-1.0f, -1.0f};
    const CharacterWindow& window = FindTagged<CharacterWindow>("CharacterWindow");
    for (std::size_t i = 0; i < window.characterSlots.size() && i < 2; ++i) {
        const Item& worn = window.characterSlots[i];
        if (worn.itemType == Item::ItemType::None) continue;
        data.armorID[i]  = worn.itemID;
        data.armorDur[i] = worn.curDur;
    }
}

void Inventory::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    std::size_t     next = 0;
    for (const ItemData& saved : data.invenItems) {
        const Item* row = CatalogueItem(saved.itemID);
        if (!row) {
            engine::Log::Warn("inventory: the save holds item id " + std::to_string(saved.itemID) +
                              ", which the catalogue lacks; it is left out");
            continue;
        }
        while (next < Items.size() && Items[next].itemType != Item::ItemType::None) ++next;
        if (next == Items.size()) break;
        Item item      = row->FreshCopy();
        item.itemValue = saved.value;
        item.curHp     = saved.curHp;
        item.curDur    = saved.curDur;
        Items[next]    = std::move(item);
    }
    CharacterWindow& window = FindTagged<CharacterWindow>("CharacterWindow");
    for (std::size_t i = 0; i < data.armorID.size() && i < window.characterSlots.size(); ++i) {
        if (data.armorID[i] == -1) continue;
        const Item* row = CatalogueItem(data.armorID[i]);
        if (!row) {
            engine::Log::Warn("inventory: the save wears item id " + std::to_string(data.armorID[i]) +
                              ", which the catalogue lacks; it is left out");
            continue;
        }
        Item worn = row->FreshCopy();
        if (i < data.armorDur.size()) worn.curDur = data.armorDur[i];
        window.characterSlots[i] = std::move(worn);
        // The slot puts the piece on the player, with its model and bonus.
        if (const VDSystem* VD = VDSystem::Find(); VD && VD->armorSystem)
            VD->armorSystem->SetHideAmor(window.characterSlots[i], true);
    }
}

} // namespace vorrowdun
