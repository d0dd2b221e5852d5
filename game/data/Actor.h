// A playable character: its gauges, speed, attack, drain factors, start item and lobby looks.
#pragma once

#include "game/data/AssetNames.h"

#include <optional>
#include <string>

namespace vorrowdun {

class Actor {
public:
    Actor() = default;
    // Stores the values, then finds the icon and the lobby model by name.
    Actor(int id, std::string name, int unlock, int startItem, float hpMax, float heatMax, float hungerMax,
          float waterMax, float pooMax, float hp_, float heat_, float hunger_, float water_, float poo_,
          float speed_, float atkPower, float atkSpeed, float atkRange, float heatFactor, float hungerFactor,
          float waterFactor);

    // The icon is the last image of "ActorImage" named exactly like the character.
    void SetSpriteImg();
    // The lobby model "Actor_Lobby/Lobby_" + name, or "DroppedItem" when there is none.
    void SetCreatureModel();

    int                     actorID = 0;
    std::string             actorName;
    std::optional<ImageRef> actorIcon;
    std::string             actorModel; // model path in the manifest
    int                     unlockLevel  = 0;
    int                     startItemID  = -1; // -1: none
    float                   hp_Max       = 0.0f;
    float                   heat_Max     = 0.0f;
    float                   hunger_Max   = 0.0f;
    float                   water_Max    = 0.0f;
    float                   poo_Max      = 0.0f;
    float                   hp           = 0.0f;
    float                   heat         = 0.0f;
    float                   hunger       = 0.0f;
    float                   water        = 0.0f;
    float                   poo          = 0.0f;
    float                   speed        = 0.0f;
    float                   attackP      = 0.0f;
    float                   attackS      = 0.0f;
    float                   attackR      = 0.0f;
    float                   deductHeat   = 0.0f;
    float                   deductHunger = 0.0f;
    float                   deductWater  = 0.0f;
};

} // namespace vorrowdun
