/*
 * Builds one row of creature data and looks up the model path that belongs to its name.
 */
#include "game/data/Creature.h"

#include "game/data/AssetNames.h"

#include <utility>

namespace vorrowdun {

Creature::Creature(CreatureType type, int id, std::string name, int MTL, bool firstPcAtk_, bool wide,
                   float hp, float walkSpeed_, float runSpeed_, float atkPower_, float atkSpeed_,
                   float atkRange, float findRange_, float traceDist_, float limitWaypoint, int score_,
                   std::vector<int> droptems)
    : creatureType(type), creatureID(id), creatureName(std::move(name)), MTLIndex(MTL),
      dropItems(std::move(droptems)), firstPcAtk(firstPcAtk_), doWide(wide), maxHp(hp), walkSpeed(walkSpeed_),
      runSpeed(runSpeed_), atkPower(atkPower_), atkSpeed(atkSpeed_), atkDist(atkRange), findRange(findRange_),
      traceDist(traceDist_), limitWaypointDist(limitWaypoint), score(score_) {
    // Has to follow the initialiser list, because the lookup reads creatureName. The default
    // constructor skips it and leaves creatureModel empty.
    SetCreatureModel();
}

void Creature::SetCreatureModel() {
    // "Pig" is looked up as "CreatureOBJ/Pig". Changing creatureName later leaves the old path
    // until this runs again.
    creatureModel = AssetNames::Current().ModelOrDroppedItem("CreatureOBJ/" + creatureName);
}

} // namespace vorrowdun
