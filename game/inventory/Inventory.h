// The player's 24-slot inventory: slots 0 to 5 are the action slots of the bar that is always on
// screen, 6 to 23 the bag slots of the inventory window, and one action slot is the hand. It
// owns what the slots hold and every operation on them: adding with stacks of up to 99, taking
// away, splitting, using one, wear and breakage of the hand tool, dropping to the ground, the
// tally every recipe and bank check reads, the drag of a slot's item, the rising pickup icons,
// the start items of a new run and the inventory's part of the save.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/storage/JsonRecord.h"
#include "engine/ui/Graphic.h"
#include "game/data/Item.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vorrowdun {

class Btn_Action;
class CharacterWindow;
class GetItemIcon;
class ItemDatabase;
struct ItemData;
class SlotScript;
class VDSystem;

class Inventory : public engine::Component {
public:
    static constexpr int kSlotCount    = 24;
    static constexpr int kActSlotCount = 6;
    static constexpr int kIconCount    = 5;
    static constexpr int kStackLimit   = 99;

    static engine::Ref<Inventory> instance;

    engine::Ref<VDSystem>                VD;
    engine::Ref<CharacterWindow>         characterWindow; // tagged "CharacterWindow"
    engine::Ref<Btn_Action>              btn_Action;      // tagged "Button_Action"
    engine::Ref<engine::GameObject>      mainInventory;   // the inventory window (scene data)
    engine::Ref<engine::GameObject>      actionSlotGroup; // parent of the 6 action-slot widgets (scene data)
    engine::Ref<engine::GameObject>      mainSlotGroup;   // parent of the 18 bag-slot widgets (scene data)
    std::vector<engine::Ref<SlotScript>> slotScripts;     // index = slot; empty without widgets
    std::vector<Item>                    Items = std::vector<Item>(kSlotCount); // index = slot
    engine::Ref<engine::GameObject> draggedItemObj; // the icon that follows the dragging finger (scene data)
    engine::Ref<engine::Image>      draggedItemImg;
    engine::Ref<engine::Text>       tooltipText;        // the selected bag item's name (scene data)
    engine::Ref<engine::Image>      selectInvenSlotImg; // (scene data)
    bool                            selectingInvenItem   = false;
    int                             selectInvenSlotIndex = 0;
    engine::Ref<engine::Image>      selectActSlotImg;       // (scene data)
    int                             selectActSlotIndex = 0; // the hand slot
    bool                            draggingItem       = false;
    Item                            draggedTempItem;        // what the running drag carries
    int                            indexOfDraggedItem = -1; // the drag's slot; -1 from a box or the equipment
    bool                           succeedMove        = false;
    int                            draggingPointer    = 0; // the finger or mouse button that drags
    engine::Ref<engine::Transform> canvasTr, dragImgTr;
    bool                           emptyInven = true;               // a slot may be free: a hint, not a count
    std::vector<int>               invenItems;                      // the tally: distinct ids ...
    std::vector<int>               invenItemCount;                  // ... and their totals
    engine::Ref<engine::GameObject>                  itemIconGroup; // parent of the pickup icons (scene data)
    std::array<engine::Ref<GetItemIcon>, kIconCount> getItemIcons;
    engine::Vector3                                  eatItemIconPos{0.0f, -45.0f, 0.0f};
    int                                              eatItemIndex = 0;
    float                                            durFewAmount = 0.4f;
    engine::Color                                    muchDurColor{0.3f, 0.85f, 0.3f};
    engine::Color                                    fewDurColor{0.9f, 0.25f, 0.2f};
    int                                              number99 = kStackLimit;

    // The item in the hand slot (an empty item when the slot is empty).
    [[nodiscard]] const Item& HandItem() const;

    // One new item of `id` by the stack rules, with the pickup icon; false (nothing changes) for
    // an id the catalogue lacks or when there is no room.
    bool AddItem(int id);
    // `amount` units through AddItem. While the inventory may have a free slot the units go one
    // by one, those added staying when one fails; otherwise only the first stack of `id` is
    // looked at, and it must hold them all.
    bool AddItems(int id, int amount);
    // One new item of `id` with count `amount` into slot `index` when that is empty and a slot
    // may be free, else onto the ground at the drop point. Always true.
    bool AddItems(int id, int amount, int index);
    // An item picked up from the ground, with all its units. A stack of several puts what no
    // slot takes back on the ground at the drop point, and still counts as picked up.
    bool AddDropItem(Item tempitem);
    // The item into the first empty slot, skipping the source of a running drag.
    bool AddItemAtEmptySlot(Item item);
    // Whether some stack of `temID` holds fewer than 99.
    [[nodiscard]] bool CheckItemExist(int temID) const;
    // How many units of `id` the slots take by the stack rules (the stacks of it below 99 and the
    // empty slots, the source of a running drag left out); 0 for an id the catalogue lacks.
    [[nodiscard]] int RoomFor(int id) const;

    // Up to `amount` units of `id`, from the highest slots down; the equipment is never touched.
    void DeleteItems(int id, int amount);
    void DeleteItem(int index);
    // The bin: the selected bag slot's whole stack, else the hand slot's (notice 2 when empty).
    void DeleteItem();
    // One unit of a stackable item of slot `index` is used (the last empties the slot); then
    // the action button redraws.
    void CallUseItem(int index);
    // One unit of the hand item is used and one new item `id` added, dropped when it has no room.
    void ChangeItem(int id);
    // One unit of the hand item (raw meat or fish) is thrown at the drop point.
    void DropItemOnCampfire();
    // Every action slot's item falls at the drop point (at death).
    void DropAllActSlotItems();
    // The split: half of the selected bag stack, else of the hand stack, into the first free slot.
    void CallHalfItem();
    // The hand tool wears by one point and breaks at 0.
    void DurabilityDown();
    void DurabilityRestore();
    // Rebuilds the tally: the worn pieces first, then slots 0 to 23.
    void ResetInvenItemList();

    void SelectActionSlot(int slotNumer);
    void LeftArrowClick();
    void RightArrowClick();
    void SelectInvenSlot(int slotNumer);
    void UnSelectInvenSlot();
    void ShowTooltip(bool on);

    // Starts a drag of `item` from inventory slot `slotNumber` (-1: a box or equipment slot),
    // the icon following pointer `pointerId`.
    void ShowDraggedItem(Item item, int slotNumber, int pointerId);
    // Hides the icon; the carried item and its slot are left for the source's end of drag.
    void CloseDraggedItem();
    // Ends a running drag at once, as if it had been dropped on nothing: the carried item goes
    // back to its slot (or, when that is no longer there, falls at the drop point). Saving and
    // dying do this first, so that nothing in flight is lost or left out.
    void SettleDrag();

    void ShowEatItemIcon(const Item& item);
    void HideInventory();

    // The inventory's part of the level's record: the filled slots in order, the worn pieces.
    void SaveAll();
    // A loaded run: the saved items fill the slots from the front, the saved pieces are worn.
    // Entries that cannot be what the game writes are left out, each logged.
    void LoadAll();

    // An item of a save (a slot of the inventory or of a storage box), when it can be what the
    // game writes: an id of the catalogue, a count of 1 to 99, more than one only of what stacks.
    // Otherwise none, and `why` says what the save holds.
    [[nodiscard]] static std::optional<Item> SavedItem(const ItemData& saved, const ItemDatabase& catalogue,
                                                       std::string& why);

    // For the run summary: the hand slot, the filled slots and the tally; null without an
    // inventory.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    [[nodiscard]] const ItemDatabase* Catalogue() const;
    // A new item of catalogue row `id` (checked).
    [[nodiscard]] Item NewItem(int id) const;
    void               Redraw(int index) const;
    void               RefreshActButton() const;
    // One unit of `item` onto the first stack of `temID` below 99, else into an empty slot.
    bool CheckItemExist(int temID, Item item);
    bool CheckStructItemExist(int temID, Item item);
    // Several units onto the stacks below 99, the rest into an empty slot or onto the ground.
    void CheckManyItemExist(int temID, Item item, bool structure);
    void UseItem(int index);
    void HalfItem(int index);
    void SetDurability(int index);
    void RestoreDurability(int index);
    // Back into slot `index`, or another free one, or onto the ground.
    void            PutBack(int index, Item item);
    void            StartItems();
    engine::Routine ShowDragging();
};

} // namespace vorrowdun
