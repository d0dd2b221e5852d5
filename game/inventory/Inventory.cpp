/*
 * Keeps the carried items in the fixed array `Items`, action slots first and bag slots after, and
 * redraws the matching widget in `slotScripts` after a change. Additions try a started stack, then
 * an empty slot, and on some paths the ground. `emptyInven` is a shared hint that a slot may be
 * free: emptying a slot sets it, and a search that ends on a full last slot clears it. A drag
 * carries its item outside the slots, so saving and dropping the action slots settle it first. At
 * the start the slots are filled from the save or with the start items.
 */
#include "game/inventory/Inventory.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/DragDrop.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/GetItemIcon.h"
#include "game/inventory/SlotScript.h"
#include "game/inventory/StorageSystem.h"
#include "game/inventory/UIMngr.h"

#include <optional>
#include <string>
#include <utility>

namespace vorrowdun {

engine::Ref<Inventory> Inventory::instance;

namespace {

using Type = Item::ItemType;

// The start items a new run hands out for the settings bought in the lobby.
// By slot of the new-game window ("AddItem" + slot).
struct StartItem {
    int id;
    int count;
};
// clang-format off
constexpr StartItem kStartItems[] = {
//   item  count
    {116,  1},  // random box
    {117,  1},  // random box
    {118,  1},  // random box
    {112,  3},  // hearthstone
    {115,  2},  // nuclear missile
};
// clang-format on

bool IsEmpty(const Item& item) {
    // Slots are emptied by assigning a default `Item`, and the missing name is what tells them
    // apart here. A catalogue row without a name would therefore count as an empty slot.
    return item.itemName.empty();
}

// Like the three helpers after it, this does nothing when its manager is absent, so that changing
// a slot doesn't depend on messages, sounds or other windows being there.
void ShowMessage(int id) {
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(id);
}

void PlaySound(void (SoundMngr::*sound)()) {
    if (SoundMngr::instance) (SoundMngr::instance.Get()->*sound)();
}

void RenewalCraft() {
    if (UIMngr::instance) UIMngr::instance->CallRenewalCraft();
}

void Drop(Item item) {
    if (DropItemMngr::instance) (void)DropItemMngr::instance->DropItem(std::move(item));
}

// Where pointer `id` is now: a finger by its id, a mouse button at the mouse.
std::optional<engine::Vector2> PointerPosition(int id) {
    // Negative ids stand for the mouse. A finger that has been lifted matches no touch, and the
    // empty result makes `ShowDragging` leave the icon where it was for that frame.
    if (id < 0) return engine::Input::MousePosition();
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.fingerId == id) return touch.position;
    }
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- set-up

void Inventory::OnCreate() {
    // The first inventory created stays the shared one; a later one doesn't replace it while it
    // lives.
    if (!instance) instance = this;
    VD              = VDSystem::Find();
    characterWindow = TaggedComponent<CharacterWindow>("CharacterWindow");
    btn_Action      = TaggedComponent<Btn_Action>("Button_Action");
    if (draggedItemObj) {
        dragImgTr = draggedItemObj->GetTransform();
        if (engine::Canvas* canvas = engine::Canvas::Of(*draggedItemObj)) canvasTr = canvas->transform();
    }
}

void Inventory::OnStart() {
    // The widgets: the action slots, then the bag slots, numbered and named in that order.
    slotScripts.assign(kSlotCount, {});
    // Takes at most `count` children of a group, in their order in the scene. A child without a
    // `SlotScript` keeps its number but leaves a null entry in `slotScripts`, which is why later
    // users of that list test for null.
    const auto take = [this](engine::GameObject* group, int count, int first, SlotType type) {
        if (!group) return;
        engine::Transform& parent = group->GetTransform();
        for (int i = 0; i < count && i < parent.ChildCount(); ++i) {
            engine::GameObject& obj  = parent.GetChild(i)->gameObject();
            SlotScript*         slot = obj.GetComponent<SlotScript>();
            if (!slot) continue;
            slot->SetUp();
            slot->slotNumber = first + i;
            slot->slotType   = type;
            obj.SetName("Slot" + std::to_string(first + i));
            slotScripts[static_cast<std::size_t>(first + i)] = slot;
            slot->RenewalSlot();
        }
    };
    // The second group starts at `kActSlotCount`, so a widget's number is also the index of its
    // item in `Items`, and `index < kActSlotCount` tells an action slot from a bag slot everywhere
    // below.
    take(actionSlotGroup.Get(), kActSlotCount, 0, SlotType::Action);
    take(mainSlotGroup.Get(), kSlotCount - kActSlotCount, kActSlotCount, SlotType::Inven);

    eatItemIndex   = 0;
    eatItemIconPos = {0.0f, -45.0f, 0.0f};
    if (itemIconGroup) {
        engine::Transform& parent = itemIconGroup->GetTransform();
        for (int i = 0; i < kIconCount && i < parent.ChildCount(); ++i) {
            engine::GameObject& obj                   = parent.GetChild(i)->gameObject();
            getItemIcons[static_cast<std::size_t>(i)] = obj.GetComponent<GetItemIcon>();
            obj.SetActive(false);
        }
    }
    // Set before the slots are filled: the loading and start items below go through
    // `AddItemAtEmptySlot`, which may clear it again.
    emptyInven = true;

    // A loaded run takes its items from the save, so the choices made in the lobby are cleared
    // without being handed out. Left at 1, they would be handed out in the next new run.
    if (GameMngr::instance && GameMngr::instance->loadLevel) {
        LoadAll();
        for (int slot = 0; slot < static_cast<int>(std::size(kStartItems)); ++slot)
            Prefs::AddItem(slot).Set(0);
    } else {
        StartItems();
    }

    selectActSlotIndex = 0;
    if (selectActSlotImg && slotScripts[0])
        selectActSlotImg->transform().SetPosition(slotScripts[0]->transform().Position());
    RefreshActButton();
    ShowTooltip(false);
}

void Inventory::StartItems() {
    // A negative `startItemID` means that the character brings nothing.
    if (VD && VD->playerCtrl && VD->playerCtrl->actor.startItemID >= 0)
        AddItem(VD->playerCtrl->actor.startItemID);
    for (int slot = 0; slot < static_cast<int>(std::size(kStartItems)); ++slot) {
        const IntSetting chosen = Prefs::AddItem(slot);
        const StartItem& start  = kStartItems[slot];
        if (chosen.Get() != 1) continue;
        for (int i = 0; i < start.count; ++i) AddItem(start.id);
        // Cleared once handed out, so that a choice serves one run only. For slot 3 chosen, for
        // example, `AddItem(112)` runs three times and the setting goes back to 0.
        chosen.Set(0);
    }
}

// ---------------------------------------------------------------- helpers

const ItemDatabase* Inventory::Catalogue() const {
    // The result can still be null after the search by tag. `AddItem` and `RoomFor` then give up
    // quietly, while `NewItem` and `LoadAll` throw, because they have no way to report it.
    if (VD && VD->database) return VD->database.Get();
    return TaggedComponent<ItemDatabase>("ItemDatabase");
}

Item Inventory::NewItem(int id) const {
    const ItemDatabase* database = Catalogue();
    if (!database) throw std::logic_error("inventory: no item catalogue");
    return database->ItemAt(id)->FreshCopy();
}

void Inventory::Redraw(int index) const {
    // `slotScripts` is empty until `OnStart` has run and may hold null entries, so a slot can
    // change before, or without, a widget to show it.
    if (index < 0 || index >= static_cast<int>(slotScripts.size())) return;
    if (SlotScript* slot = slotScripts[static_cast<std::size_t>(index)].Get()) slot->RenewalSlot();
}

void Inventory::RefreshActButton() const {
    if (btn_Action) btn_Action->SetActButton();
}

const Item& Inventory::HandItem() const {
    return engine::At(Items, selectActSlotIndex, "hand slot");
}

// ---------------------------------------------------------------- adding

bool Inventory::AddItem(int id) {
    const ItemDatabase* database = Catalogue();
    if (!database) return false;
    const Item* row = nullptr;
    // Searches the rows by `itemID`, so an unknown id ends in false and not in an exception.
    for (const auto& candidate : database->items)
        if (candidate->itemID == id) {
            row = candidate.get();
            break;
        }
    if (!row) return false;
    Item       item  = row->FreshCopy();
    // Copied now because the branches below move `item` away, while the pickup icon needs its
    // sprite after the item has been placed.
    const Item shown = item;
    bool       added = false;
    if (!item.plural)
        added = AddItemAtEmptySlot(std::move(item));
    else if (item.itemType == Type::Structure)
        added = CheckStructItemExist(id, std::move(item));
    else
        added = CheckItemExist(id, std::move(item));
    if (!added) return false;
    ShowEatItemIcon(shown);
    return true;
}

// Asks only for a started stack with room for one more; an empty slot doesn't count. `RoomFor`
// gives the full answer.
bool Inventory::CheckItemExist(int temID) const {
    for (const Item& slot : Items)
        if (!IsEmpty(slot) && slot.itemID == temID && slot.itemValue < number99) return true;
    return false;
}

int Inventory::RoomFor(int id) const {
    const ItemDatabase* database = Catalogue();
    if (!database) return 0;
    const Item* row = nullptr;
    for (const auto& candidate : database->items)
        if (candidate->itemID == id) row = candidate.get();
    if (!row) return 0;
    const int perSlot = row->plural ? number99 : 1;
    int       room    = 0;
    for (int k = 0; k < kSlotCount; ++k) {
        // The slot index of a running drag is held back here just as in `AddItemAtEmptySlot`, so
        // that the number returned doesn't promise a slot which that method would pass over.
        if (draggingItem && k == indexOfDraggedItem) continue;
        const Item& slot = Items[static_cast<std::size_t>(k)];
        if (IsEmpty(slot))
            room += perSlot;
        else if (row->plural && slot.itemID == id)
            room += std::max(0, number99 - slot.itemValue);
    }
    return room;
}

// Adds exactly one unit to the first started stack, whatever `item.itemValue` says. The item
// itself is used only when no stack takes the unit and it needs a slot of its own.
bool Inventory::CheckItemExist(int temID, Item item) {
    for (int k = 0; k < kSlotCount; ++k) {
        Item& slot = Items[static_cast<std::size_t>(k)];
        if (IsEmpty(slot) || slot.itemID != temID || slot.itemValue >= number99) continue;
        ++slot.itemValue;
        Redraw(k);
        return true;
    }
    return AddItemAtEmptySlot(std::move(item));
}

bool Inventory::CheckStructItemExist(int temID, Item item) {
    for (int k = 0; k < kSlotCount; ++k) {
        Item& slot = Items[static_cast<std::size_t>(k)];
        if (IsEmpty(slot) || slot.itemID != temID || slot.itemValue >= number99) continue;
        // The stack shares one `curHp`, so the newcomer is averaged in, weighted by the count
        // before it is raised. Three pieces at 80 joined by one at 40 give (80 * 3 + 40) / 4 = 70.
        const auto n = static_cast<float>(slot.itemValue);
        slot.curHp   = (slot.curHp * n + item.curHp) / (n + 1.0f);
        ++slot.itemValue;
        Redraw(k);
        return true;
    }
    return AddItemAtEmptySlot(std::move(item));
}

// Spreads a whole stack over the started stacks in slot order, then puts what is left in an empty
// slot or on the ground. Each unit thus ends up somewhere, and there is no result to check.
void Inventory::CheckManyItemExist(int temID, Item item, bool structure) {
    const int   all  = item.itemValue;
    const float h    = item.curHp;
    int         rest = all;
    for (int k = 0; k < kSlotCount; ++k) {
        Item& slot = Items[static_cast<std::size_t>(k)];
        if (IsEmpty(slot) || slot.itemID != temID || slot.itemValue >= number99) continue;
        const int   n = slot.itemValue;
        const float s = slot.curHp;
        // All that is left fits here, so the search ends. For a structure the averages are
        // weighted by both counts: 2 at 90 joined by 4 at 60 give (180 + 240) / 6 = 70.
        if (n + rest <= number99) {
            if (structure)
                slot.curHp =
                    (s * static_cast<float>(n) + static_cast<float>(rest) * h) / static_cast<float>(rest + n);
            slot.itemValue = n + rest;
            Redraw(k);
            return;
        }
        // Only `number99 - n` units go in here, so only they weigh in the average; the divisor is
        // the full stack. If the slot lacks 4 and 10 are coming, it takes 4 and 6 go on to the
        // next one.
        if (structure)
            slot.curHp = (s * static_cast<float>(n) + h * static_cast<float>(number99 - n)) /
                         static_cast<float>(number99);
        slot.itemValue = number99;
        Redraw(k);
        rest = n + rest - number99;
    }
    // When nothing was merged, the item goes on exactly as it came. Otherwise a new copy carries
    // the rest, and a structure keeps the incoming `curHp`, since the averages above changed only
    // the slots.
    if (rest != all) {
        Item remainder      = NewItem(temID);
        remainder.itemValue = rest;
        if (structure) remainder.curHp = h;
        item = std::move(remainder);
    }
    // What no slot takes lands at the drop point, not where it was picked up.
    if (!AddItemAtEmptySlot(item)) Drop(std::move(item));
}

bool Inventory::AddItemAtEmptySlot(Item item) {
    for (int k = 0; k < kSlotCount; ++k) {
        // While a drag runs, this slot is passed over even if it is empty, so that an item coming
        // in doesn't take the place the dragged one may have to return to.
        if (draggingItem && k == indexOfDraggedItem) continue;
        Item& slot = Items[static_cast<std::size_t>(k)];
        if (IsEmpty(slot)) {
            slot = std::move(item);
            if (k < kActSlotCount) RefreshActButton();
            Redraw(k);
            return true;
        }
        // Reached only when the search has found no free slot up to the end. Filling the last free
        // slot leaves `emptyInven` true until the next search fails, so true means "worth trying",
        // not "there is room".
        if (k == kSlotCount - 1) emptyInven = false;
    }
    return false;
}

bool Inventory::AddDropItem(Item tempitem) {
    // The copy, the count and the id are taken first, because each branch below moves `tempitem`
    // away.
    const Item shown = tempitem;
    const int  count = tempitem.itemValue;
    const int  id    = tempitem.itemID;
    if (tempitem.plural) {
        const bool structure = tempitem.itemType == Type::Structure;
        // A stack of several can't be refused: `CheckManyItemExist` hands any remainder to the
        // ground. A single unit can be, and false then tells the caller that it was not taken in.
        if (count > 1)
            CheckManyItemExist(id, std::move(tempitem), structure);
        else if (!(structure ? CheckStructItemExist(id, std::move(tempitem))
                             : CheckItemExist(id, std::move(tempitem))))
            return false;
    } else if (!AddItemAtEmptySlot(std::move(tempitem))) {
        return false;
    }
    ShowEatItemIcon(shown);
    RenewalCraft();
    return true;
}

bool Inventory::AddItems(int id, int amount) {
    // Stops at the first unit that finds no place. The units before it stay in the inventory, so
    // false doesn't mean that nothing was added.
    const auto addAll = [&] {
        for (int i = 0; i < amount; ++i)
            if (!AddItem(id)) return false;
        return true;
    };
    if (emptyInven) return addAll();
    // No slot may be free: only the first stack of the id is looked at.
    for (const Item& slot : Items)
        if (!IsEmpty(slot) && slot.itemID == id) return slot.itemValue + amount <= number99 && addAll();
    return false;
}

bool Inventory::AddItems(int id, int amount, int index) {
    Item  item     = NewItem(id);
    Item& slot     = engine::At(Items, index, "slot");
    item.itemValue = amount;
    // Only the named slot will do, and no stack is merged. If it is taken, or `emptyInven` is
    // false, the whole amount goes to the drop manager, and the result is true either way.
    if (emptyInven && IsEmpty(slot)) {
        slot = std::move(item);
        if (index < kActSlotCount) RefreshActButton();
        Redraw(index);
        ShowEatItemIcon(slot);
    } else {
        Drop(std::move(item));
    }
    return true;
}

// ---------------------------------------------------------------- taking away and using

void Inventory::DeleteItems(int id, int amount) {
    int rest = amount;
    // Runs from the last slot to the first, so that the bag is used up before the action slots. To
    // take 5 from 3 in slot 20 and 4 in slot 6, slot 20 is emptied and slot 6 keeps 2. If there
    // are too few, it takes what there is and reports nothing.
    for (int k = kSlotCount - 1; k >= 0 && rest > 0; --k) {
        Item& slot = Items[static_cast<std::size_t>(k)];
        if (IsEmpty(slot) || slot.itemID != id) continue;
        if (rest >= slot.itemValue) {
            rest -= slot.itemValue;
            DeleteItem(k);
        } else {
            slot.itemValue -= rest;
            rest = 0;
            Redraw(k);
        }
    }
}

void Inventory::DeleteItem(int index) {
    engine::At(Items, index, "slot") = Item();
    Redraw(index);
    // A slot is free now, so `AddItems` may try again without looking for a started stack first.
    emptyInven = true;
}

void Inventory::DeleteItem() {
    // A selected bag item goes before the one in hand. The action button needs no refresh on this
    // path, since `SelectInvenSlot` doesn't select action slots.
    if (selectingInvenItem) {
        DeleteItem(selectInvenSlotIndex);
        ShowTooltip(false);
        UnSelectInvenSlot();
        RenewalCraft();
        PlaySound(&SoundMngr::ButtonDownSound);
        return;
    }
    if (HandItem().itemType == Type::None) {
        ShowMessage(2);
        return;
    }
    DeleteItem(selectActSlotIndex);
    RefreshActButton();
    PlaySound(&SoundMngr::ButtonDownSound);
}

void Inventory::UseItem(int index) {
    Item& slot = engine::At(Items, index, "slot");
    // Items that don't stack aren't used up by use; those with a durability wear out through
    // `DurabilityDown`.
    if (!slot.plural) return;
    if (slot.itemValue > 1) {
        --slot.itemValue;
        Redraw(index);
        return;
    }
    // The last unit is going, so the tooltip and the selection frame are cleared along with the
    // slot, lest they point at an empty one.
    ShowTooltip(false);
    DeleteItem(index);
    UnSelectInvenSlot();
    if (index < kActSlotCount) RefreshActButton();
}

void Inventory::CallUseItem(int index) {
    UseItem(index);
    RefreshActButton();
}

void Inventory::ChangeItem(int id) {
    // The unit is used first, so that a last one frees its slot for the new item. With no room
    // even then, the new item goes to the ground.
    UseItem(selectActSlotIndex);
    if (!AddItem(id) && DropItemMngr::instance) DropItemMngr::instance->DropItem(id);
}

void Inventory::DropItemOnCampfire() {
    const Item& hand = HandItem();
    // From a stack, a single unit is split off with the stack's `curHp`, and the hand keeps the
    // rest. The `UseItem` below then takes that unit off the count, so the stack isn't reduced
    // here.
    if (hand.itemValue > 1) {
        Item one      = hand.FreshCopy();
        one.itemValue = 1;
        one.curHp     = hand.curHp;
        Drop(std::move(one));
    } else if (DropItemMngr::instance) {
        (void)DropItemMngr::instance->InvenItemDrop();
    }
    UseItem(selectActSlotIndex);
}

void Inventory::DropAllActSlotItems() {
    // An action-slot item in flight falls with the others.
    SettleDrag();
    for (int k = 0; k < kActSlotCount; ++k) {
        Item& slot = Items[static_cast<std::size_t>(k)];
        if (slot.itemType == Type::None) continue;
        // The slot is emptied only once the manager has taken the item; a refused drop leaves it
        // in place.
        if (DropItemMngr::instance && DropItemMngr::instance->DropItem(slot)) {
            slot = Item();
            Redraw(k);
        }
    }
    // Set without counting what really fell. Should all slots still be full, the next search for
    // an empty one clears it again.
    emptyInven = true;
}

void Inventory::CallHalfItem() {
    HalfItem(selectingInvenItem ? selectInvenSlotIndex : selectActSlotIndex);
    RefreshActButton();
}

void Inventory::HalfItem(int index) {
    const Item& slot = engine::At(Items, index, "slot");
    if (!slot.plural || slot.itemValue <= 1) {
        ShowMessage(3);
        return;
    }
    // The new stack gets the smaller half: of 7 units, 3 move and 4 stay. The half is placed
    // before the old count is lowered, so that a full inventory leaves the stack as it was.
    const int n    = slot.itemValue;
    Item      half = slot.FreshCopy();
    half.itemValue = n / 2;
    half.curHp     = slot.curHp;
    if (!AddItemAtEmptySlot(std::move(half))) {
        ShowMessage(1);
        return;
    }
    Items[static_cast<std::size_t>(index)].itemValue = n - n / 2;
    Redraw(index);
    PlaySound(&SoundMngr::ButtonDownSound);
}

// ---------------------------------------------------------------- wear

void Inventory::DurabilityDown() {
    const Item& hand = HandItem();
    // A `durability` of 0 or less marks an item that doesn't wear, and `curDur` is what is left of
    // it.
    if (hand.itemType != Type::None && hand.durability > 0.0f) SetDurability(selectActSlotIndex);
}

void Inventory::SetDurability(int index) {
    Item& slot = engine::At(Items, index, "slot");
    // Each call costs one point, and the item breaks on reaching 0: from 2 it goes to 1 and stays,
    // from 1 it is gone.
    slot.curDur -= 1.0f;
    if (slot.curDur > 0.0f) {
        Redraw(index);
        return;
    }
    // Read before `DeleteItem` overwrites the slot that `slot` refers to, as the report below
    // still needs the id.
    const int id = slot.itemID;
    PlaySound(&SoundMngr::BreakeSound);
    DeleteItem(index);
    RefreshActButton();
    RunEvents::Report("item " + std::to_string(id) + " broke");
}

void Inventory::DurabilityRestore() {
    const Item& hand = HandItem();
    if (hand.itemType != Type::None && hand.durability > 0.0f) RestoreDurability(selectActSlotIndex);
}

void Inventory::RestoreDurability(int index) {
    Item& slot  = engine::At(Items, index, "slot");
    slot.curDur = slot.durability;
    Redraw(index);
}

// ---------------------------------------------------------------- the tally

void Inventory::ResetInvenItemList() {
    // Two parallel lists, an id and its count at the same position, are rebuilt from nothing. Worn
    // pieces count as well as slots, and stacks of the same id are summed: 3 and 5 of one id
    // become a single entry of 8.
    invenItems.clear();
    invenItemCount.clear();
    const auto count = [this](const Item& item) {
        if (item.itemType == Type::None) return;
        for (std::size_t i = 0; i < invenItems.size(); ++i)
            if (invenItems[i] == item.itemID) {
                invenItemCount[i] += item.itemValue;
                return;
            }
        invenItems.push_back(item.itemID);
        invenItemCount.push_back(item.itemValue);
    };
    if (characterWindow)
        for (int i = 0; i < CharacterWindow::kSlotCount; ++i) count(characterWindow->Worn(i));
    for (const Item& slot : Items) count(slot);
}

// ---------------------------------------------------------------- selection

void Inventory::SelectActionSlot(int slotNumer) {
    if (slotNumer < 0 || slotNumer >= kActSlotCount)
        engine::ThrowOutOfRange("action slot", slotNumer, kActSlotCount);
    selectActSlotIndex = slotNumer;
    // The size is tested because `slotScripts` is still empty before `OnStart`; the choice itself
    // is kept even without a widget to mark.
    if (selectActSlotImg && slotScripts.size() > static_cast<std::size_t>(slotNumer))
        if (SlotScript* slot = slotScripts[static_cast<std::size_t>(slotNumer)].Get())
            selectActSlotImg->transform().SetPosition(slot->transform().Position());
    PlaySound(&SoundMngr::SelectSlotSound);
    RefreshActButton();
}

void Inventory::LeftArrowClick() {
    // The choice wraps round: left of slot 0 comes the last action slot, and `RightArrowClick`
    // goes back from there to 0.
    SelectActionSlot(selectActSlotIndex == 0 ? kActSlotCount - 1 : selectActSlotIndex - 1);
}

void Inventory::RightArrowClick() {
    SelectActionSlot(selectActSlotIndex == kActSlotCount - 1 ? 0 : selectActSlotIndex + 1);
}

void Inventory::SelectInvenSlot(int slotNumer) {
    const Item& slot = engine::At(Items, slotNumer, "slot");
    // Action slots have their own selection, so a bag slot selected earlier stays selected and
    // only the tooltip goes.
    if (slotNumer < kActSlotCount) {
        ShowTooltip(false);
        return;
    }
    if (slot.itemType == Type::None) {
        selectingInvenItem = false;
        ShowTooltip(false);
        return;
    }
    selectingInvenItem   = true;
    selectInvenSlotIndex = slotNumer;
    if (selectInvenSlotImg) {
        if (SlotScript* widget =
                slotScripts.empty() ? nullptr : slotScripts[static_cast<std::size_t>(slotNumer)].Get())
            selectInvenSlotImg->transform().SetPosition(widget->transform().Position());
        selectInvenSlotImg->SetEnabled(true);
    }
    if (tooltipText) tooltipText->SetString(slot.itemDesc);
    ShowTooltip(true);
    PlaySound(&SoundMngr::SelectSlotSound);
}

void Inventory::UnSelectInvenSlot() {
    selectingInvenItem = false;
    if (selectInvenSlotImg) selectInvenSlotImg->SetEnabled(false);
}

void Inventory::ShowTooltip(bool on) {
    if (tooltipText) tooltipText->SetEnabled(on);
}

// ---------------------------------------------------------------- the drag

void Inventory::ShowDraggedItem(Item item, int slotNumber, int pointerId) {
    UnSelectInvenSlot();
    indexOfDraggedItem = slotNumber;
    // The sprite name is read here because `item` is moved into `draggedTempItem` two steps on.
    if (draggedItemImg) draggedItemImg->SetSprite(item.itemIcon ? item.itemIcon->name : std::string());
    if (draggedItemObj) draggedItemObj->SetActive(true);
    draggedTempItem = std::move(item);
    draggingItem    = true;
    draggingPointer = pointerId;
    StartRoutine("ShowDragging", ShowDragging());
}

engine::Routine Inventory::ShowDragging() {
    for (;;) {
        // The icon follows the finger (or the mouse) that drags, whatever other fingers do.
        if (draggingItem && dragImgTr && canvasTr)
            if (const std::optional<engine::Vector2> at = PointerPosition(draggingPointer)) {
                // Turns a screen position into one on the canvas: subtract the canvas's place,
                // then divide by its scale. The point (600, 400) on a canvas at (400, 300) with
                // scale 0.5 gives (400, 200). The x scale serves both axes, so the canvas has to
                // be scaled evenly.
                const engine::Vector3 canvas = canvasTr->LocalPosition();
                const float           scale  = canvasTr->LocalScale().x;
                dragImgTr->SetLocalPosition({(at->x - canvas.x) / scale, (at->y - canvas.y) / scale, 0.0f});
            }
        // The loop has no end of its own; `CloseDraggedItem` stops it by name.
        co_await engine::NextFrame();
    }
}

// Ends the display only. `draggedTempItem` and `indexOfDraggedItem` keep their values, so whoever
// ends a drag has to deal with the item.
void Inventory::CloseDraggedItem() {
    StopRoutine("ShowDragging");
    draggingItem = false;
    if (draggedItemObj) draggedItemObj->SetActive(false);
}

void Inventory::SettleDrag() {
    if (!draggingItem) return;
    // The kind, the source and the item are read while the drag still runs, because the next steps
    // clear them. Only a drag from the inventory has a source slot here; for the others the number
    // belongs to another window.
    const DragSource kind    = RunningDrag();
    const int        source  = kind == DragSource::Inventory ? indexOfDraggedItem : -1;
    Item             carried = std::exchange(draggedTempItem, Item());
    // Has to come before `PutBack`: while `draggingItem` is true, `AddItemAtEmptySlot` would pass
    // over the very slot the item came from.
    CloseDraggedItem();
    indexOfDraggedItem = -1;
    succeedMove        = true;
    // A worn piece goes back on, so that it is saved as worn; a box's item back into its box.
    StorageSystem* storage = gameObject().GetComponent<StorageSystem>();
    // Each window is asked only about a drag that began in it. If it can't take the item back, or
    // isn't there, the item is dropped below.
    const bool     home =
        (kind == DragSource::Equipment && characterWindow && characterWindow->SettleDrag(carried)) ||
        (kind == DragSource::Storage && storage && storage->SettleDrag(carried));
    if (!home && source >= 0)
        PutBack(source, std::move(carried));
    else if (!home)
        Drop(std::move(carried)); // its own slot is not the inventory's to fill
    RefreshActButton();
}

void Inventory::PutBack(int index, Item item) {
    // The item's own slot comes first. If something has filled it meanwhile, any free slot will
    // do, and after that the ground. The search gets a copy, since the original is still needed
    // for the drop.
    Item& slot = engine::At(Items, index, "slot");
    if (IsEmpty(slot)) {
        slot = std::move(item);
        Redraw(index);
    } else if (!AddItemAtEmptySlot(item)) {
        Drop(std::move(item));
    }
}

// ---------------------------------------------------------------- pickup icons and window

void Inventory::ShowEatItemIcon(const Item& item) {
    if (GetItemIcon* icon = getItemIcons[static_cast<std::size_t>(eatItemIndex)].Get()) {
        // The place is reset before the icon is shown, because showing it starts the rise from
        // wherever it stands.
        icon->transform().SetLocalPosition(eatItemIconPos);
        icon->gameObject().SetActive(true);
        if (icon->itemIcon) icon->itemIcon->SetSprite(item.itemIcon ? item.itemIcon->name : std::string());
    }
    // The icons are used in turn, so with five of them the sixth pickup takes the first one again,
    // even if it is still rising.
    eatItemIndex = (eatItemIndex + 1) % kIconCount;
}

void Inventory::HideInventory() {
    if (mainInventory) mainInventory->SetActive(false);
}

// ---------------------------------------------------------------- save and load

void Inventory::SaveAll() {
    // A drag in flight is settled first, so that its item is saved in its slot.
    SettleDrag();
    // Slot numbers aren't saved, only the order. Items in slots 0, 3 and 9 come back in 0, 1 and
    // 2, as `LoadAll` puts each in the first empty slot.
    std::vector<ItemData> items;
    for (const Item& slot : Items)
        if (!IsEmpty(slot)) items.emplace_back(slot.itemID, slot.itemValue, slot.curHp, slot.curDur);
    // The lists always have one entry per equipment slot, and an id of -1 marks one with nothing
    // worn, which `LoadAll` skips.
    std::vector<int>   ids(CharacterWindow::kSlotCount, -1);
    std::vector<float> durs(CharacterWindow::kSlotCount, -1.0f);
    if (characterWindow)
        for (int i = 0; i < CharacterWindow::kSlotCount; ++i) {
            const Item& worn = characterWindow->Worn(i);
            if (worn.itemType == Type::None) continue;
            ids[static_cast<std::size_t>(i)]  = worn.itemID;
            durs[static_cast<std::size_t>(i)] = worn.curDur;
        }
    SaveData& data  = GameMngr::LevelSaveData();
    data.invenItems = std::move(items);
    data.armorID    = std::move(ids);
    data.armorDur   = std::move(durs);
}

std::optional<Item> Inventory::SavedItem(const ItemData& saved, const ItemDatabase& catalogue,
                                         std::string& why) {
    const std::string what = "item id " + std::to_string(saved.itemID) + " x" + std::to_string(saved.value);
    // The range is tested before `ItemAt` is called with the id. On each failure `why` gets the
    // text for the warning; on success it is left untouched.
    if (saved.itemID < 0 || saved.itemID >= static_cast<int>(catalogue.items.size())) {
        why = what + ", which the catalogue lacks";
        return std::nullopt;
    }
    if (saved.value < 1 || saved.value > kStackLimit) {
        why = what + ", a count no slot holds";
        return std::nullopt;
    }
    Item item = catalogue.ItemAt(saved.itemID)->FreshCopy();
    // The count can be judged only with the row at hand: 3 of a plural item pass, 3 of any other
    // are refused.
    if (saved.value > 1 && !item.plural) {
        why = what + ", an item that does not stack";
        return std::nullopt;
    }
    item.itemValue = saved.value;
    item.curHp     = saved.curHp;
    item.curDur    = saved.curDur;
    return item;
}

void Inventory::LoadAll() {
    const SaveData&     data     = GameMngr::LevelSaveData();
    const ItemDatabase* database = Catalogue();
    if (!database) throw std::logic_error("inventory: no item catalogue to load the slots from");
    const int  rows  = static_cast<int>(database->items.size());
    const auto known = [&](int id) { return id >= 0 && id < rows; };
    const auto skip  = [](const std::string& what) {
        engine::Log::Warn("inventory: the save holds " + what + "; it is left out");
    };
    // A bad entry costs only itself: it is logged and the rest still load.
    for (const ItemData& saved : data.invenItems) {
        std::string               why;
        const std::optional<Item> item = SavedItem(saved, *database, why);
        if (!item) {
            skip(why);
            continue;
        }
        const std::string what =
            "item id " + std::to_string(saved.itemID) + " x" + std::to_string(saved.value);
        // Saved stacks aren't merged, so each needs an empty slot. Once one finds none, the later
        // ones can't fit either, and the loop ends.
        if (!AddItemAtEmptySlot(*item)) {
            skip(what + " beyond the 24 slots");
            break;
        }
    }

    const auto unworn = [](const std::string& what) {
        engine::Log::Warn("inventory: the save wears " + what + "; it stays off");
    };
    // Both lists are read by position below, so if either is too short, no worn piece is loaded;
    // the slots filled above stay.
    if (data.armorID.size() < CharacterWindow::kSlotCount ||
        data.armorDur.size() < CharacterWindow::kSlotCount) {
        unworn("no record of both equipment slots");
        return;
    }
    for (int i = 0; i < CharacterWindow::kSlotCount; ++i) {
        const int id = data.armorID[static_cast<std::size_t>(i)];
        if (id == -1) continue;
        const Type        kind = i == 0 ? Type::Chest : Type::Shoes;
        const std::string what =
            "item id " + std::to_string(id) + " worn in equipment slot " + std::to_string(i);
        // `known` has to come first, since the id is used as an index right after it. Equipment
        // slot 0 takes only chest armour and slot 1 only shoes, so a piece of the wrong kind stays
        // off.
        if (!known(id) || database->items[static_cast<std::size_t>(id)]->itemType != kind) {
            unworn(what + ", which is no " + (i == 0 ? "chest armour" : "pair of shoes"));
            continue;
        }
        CharacterSlot* slot = characterWindow && static_cast<int>(characterWindow->characterSlots.size()) > i
                                  ? characterWindow->characterSlots[static_cast<std::size_t>(i)].Get()
                                  : nullptr;
        if (!slot) {
            unworn(what + ", but the scene has no such slot");
            continue;
        }
        // The piece starts from its catalogue row, and the wear it had when saved is then put
        // back.
        Item worn   = NewItem(id);
        worn.curDur = data.armorDur[static_cast<std::size_t>(i)];
        slot->ForceSetSlot(std::move(worn));
    }
}

// ---------------------------------------------------------------- summary

engine::Json Inventory::Summary() {
    Inventory* inventory = instance.Get();
    if (!inventory) return engine::Json();
    engine::Json s;
    s["hand"]  = inventory->selectActSlotIndex;
    s["slots"] = engine::Json::array();
    for (int k = 0; k < kSlotCount; ++k) {
        const Item& slot = inventory->Items[static_cast<std::size_t>(k)];
        if (slot.itemType == Type::None) continue;
        s["slots"].push_back({{"slot", k},
                              {"id", slot.itemID},
                              {"count", slot.itemValue},
                              {"dur", engine::FloatForJson(slot.curDur)}});
    }
    // The tally isn't kept up as slots change, so it is rebuilt before being read. It includes
    // worn pieces and can therefore exceed the sum of the listed slots.
    inventory->ResetInvenItemList();
    engine::Json tally = engine::Json::object();
    for (std::size_t i = 0; i < inventory->invenItems.size(); ++i)
        tally[std::to_string(inventory->invenItems[i])] = inventory->invenItemCount[i];
    s["tally"] = std::move(tally);
    return s;
}

} // namespace vorrowdun
