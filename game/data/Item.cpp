/*
 * Builds items with their icon and model looked up by name, makes fresh copies of them and
 * replaces their translated texts.
 */
#include "game/data/Item.h"

#include "engine/core/Log.h"

#include <utility>

namespace vorrowdun {

Item::Item() = default;

Item::Item(std::string name, int id, std::string desc, int value, ItemType type, bool install, bool hit,
           bool plural_, float power, float speed, float range, float maxHp, float dur, float elec,
           std::string act)
    : itemName(std::move(name)), itemID(id), itemDesc(std::move(desc)), itemValue(value), itemType(type),
      canInstall(install), hittable(hit), plural(plural_), itemPower(power), itemSpeed(speed),
      itemRange(range), hp(maxHp), curHp(maxHp), durability(dur), curDur(dur), elecPower(elec),
      itemAct(std::move(act)) {
    // Both lookups read itemName, so they follow the initialiser list.
    SetSpriteImg();
    SetItemModel();
}

// Passes hp and durability, not curHp and curDur, so a worn item yields a full one; itemValue is
// carried over.
Item Item::FreshCopy() const {
    return Item(itemName, itemID, itemDesc, itemValue, itemType, canInstall, hittable, plural, itemPower,
                itemSpeed, itemRange, hp, durability, elecPower, itemAct);
}

void Item::SetSpriteImg() {
    if (auto icon = AssetNames::Current().LastImageNamed("Item_Icon", itemName)) itemIcon = std::move(icon);
}

void Item::SetItemModel() {
    itemModel = AssetNames::Current().ModelOrDroppedItem("ItemOBJ/" + itemName);
    // The fallback name doubles as the sign that no model was found.
    if (itemModel == AssetNames::kDroppedItem) engine::Log::Info("no Mesh");
}

void Item::ChangeLanguage(std::string desc) {
    itemDesc = std::move(desc);
}

// The one-argument overload leaves itemAct untouched, which suits items without a materials text.
void Item::ChangeLanguage(std::string desc, std::string act) {
    itemDesc = std::move(desc);
    itemAct  = std::move(act);
}

} // namespace vorrowdun
