/*
 * Bundles the values of one natural object and settles its model path during construction, so a
 * later change of the name needs another SetNaturalModel call.
 */
#include "game/data/Natural.h"

#include "game/data/AssetNames.h"

#include <utility>

namespace vorrowdun {

Natural::Natural(NaturalType type, int id, std::string name, float maxHp_, int per, std::vector<int> droptems)
    : naturalType(type), naturalID(id), naturalName(std::move(name)), maxHp(maxHp_), percent(per),
      dropItems(std::move(droptems)) {
    SetNaturalModel();
}

void Natural::SetNaturalModel() {
    naturalModel = AssetNames::Current().ModelOrDroppedItem("NaturalOBJ/" + naturalName);
}

} // namespace vorrowdun
