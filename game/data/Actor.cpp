/*
 * Fills in a character from its table row, then resolves its icon and lobby model by name through
 * AssetNames. Both lookups read the stored name, so they run after the fields are set.
 */
#include "game/data/Actor.h"

#include <utility>

namespace vorrowdun {

Actor::Actor(int id, std::string name, int unlock, int startItem, float hpMax, float heatMax, float hungerMax,
             float waterMax, float pooMax, float hp_, float heat_, float hunger_, float water_, float poo_,
             float speed_, float atkPower, float atkSpeed, float atkRange, float heatFactor,
             float hungerFactor, float waterFactor)
    : actorID(id), actorName(std::move(name)), unlockLevel(unlock), startItemID(startItem), hp_Max(hpMax),
      heat_Max(heatMax), hunger_Max(hungerMax), water_Max(waterMax), poo_Max(pooMax), hp(hp_), heat(heat_),
      hunger(hunger_), water(water_), poo(poo_), speed(speed_), attackP(atkPower), attackS(atkSpeed),
      attackR(atkRange), deductHeat(heatFactor), deductHunger(hungerFactor), deductWater(waterFactor) {
    SetSpriteImg();
    SetCreatureModel();
}

// When no image matches, the icon stays as it was, which is empty for a newly built character.
void Actor::SetSpriteImg() {
    if (auto icon = AssetNames::Current().LastImageNamed("ActorImage", actorName))
        actorIcon = std::move(icon);
}

void Actor::SetCreatureModel() {
    // "Cube" asks for "Actor_Lobby/Lobby_Cube".
    actorModel = AssetNames::Current().ModelOrDroppedItem("Actor_Lobby/Lobby_" + actorName);
}

} // namespace vorrowdun
