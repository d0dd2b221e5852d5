// An item: a row of the item catalogue and the content of every inventory, storage and
// equipment slot. Slots hold copies made with the full constructor; recipes share the rows.
#pragma once

#include "game/data/AssetNames.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vorrowdun {

class Item {
public:
    enum class ItemType : std::int32_t {
        None       = 0,
        Chest      = 1,
        Shoes      = 2,
        Weapon     = 3,
        Axe        = 4,
        Pickax     = 5,
        Wrench     = 6,
        Hammer     = 7,
        Fishingrod = 8,
        Structure  = 9,
        Seed       = 10,
        Resource   = 11,
        Bowl       = 12,
        Food       = 13,
        Water      = 14,
        Medicine   = 15,
        Flower     = 16,
        Consumable = 17,
    };

    // The empty item of an empty slot: id -1, nothing else set, no icon or model looked up.
    Item();
    // A fresh item at full HP and durability, with its own icon and model lookup.
    Item(std::string name, int id, std::string desc, int value, ItemType type, bool install, bool hit,
         bool plural, float power, float speed, float range, float maxHp, float dur, float elec,
         std::string act);

    // The icon is the last image of "Item_Icon" named like the item; with none it stays as it was.
    void SetSpriteImg();
    // The model "ItemOBJ/" + name, or "DroppedItem" (logging "no Mesh") when there is none.
    void SetItemModel();

    // A fresh copy of this item made with the full constructor from its fields: count, HP and
    // durability as a new item has them, icon and model looked up again.
    [[nodiscard]] Item FreshCopy() const;

    // The six doors of the catalogue, items 54 to 59: they open and close, and block the way
    // while closed.
    [[nodiscard]] static constexpr bool IsDoor(int id) { return id >= 54 && id <= 59; }

    void ChangeLanguage(std::string desc);
    void ChangeLanguage(std::string desc, std::string act);

    std::string             itemName;
    std::int32_t            itemID = -1;
    std::string             itemDesc;
    std::optional<ImageRef> itemIcon;
    std::string             itemModel; // model path in the manifest; empty when none was loaded
    std::int32_t            itemValue  = 0;
    ItemType                itemType   = ItemType::None;
    bool                    canInstall = false;
    bool                    hittable   = false;
    bool                    plural     = false;
    float                   itemPower  = 0.0f;
    float                   itemSpeed  = 0.0f;
    float                   itemRange  = 0.0f;
    float                   hp         = 0.0f;
    float                   curHp      = 0.0f;
    float                   durability = 0.0f;
    float                   curDur     = 0.0f;
    float                   elecPower  = 0.0f;
    std::string             itemAct;
};

} // namespace vorrowdun
