// A creature: a row of the creature table and, as a copy, the numbers every spawned creature
// fights and moves with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorrowdun {

class Creature {
public:
    enum class CreatureType : std::int32_t {
        None      = 0,
        Animal    = 1,
        Monster   = 2,
        Zombie    = 3,
        FieldBoss = 4,
        Faction   = 5,
        Event     = 6,
    };

    Creature() = default;
    // Stores the values, then loads the model by name.
    Creature(CreatureType type, int id, std::string name, int MTL, bool firstPcAtk_, bool wide, float hp,
             float walkSpeed_, float runSpeed_, float atkPower_, float atkSpeed_, float atkRange,
             float findRange_, float traceDist_, float limitWaypoint, int score_, std::vector<int> droptems);

    // The model "CreatureOBJ/" + name, or "DroppedItem" when there is none.
    void SetCreatureModel();

    CreatureType     creatureType = CreatureType::None;
    int              creatureID   = 0;
    std::string      creatureName;
    int              MTLIndex = 0;  // material in the spawner's two material sets
    std::string      creatureModel; // model path in the manifest
    std::vector<int> dropItems;     // item ids dropped at death, one item per entry
    bool             firstPcAtk        = false;
    bool             doWide            = false;
    float            maxHp             = 0.0f;
    float            walkSpeed         = 0.0f;
    float            runSpeed          = 0.0f;
    float            atkPower          = 0.0f;
    float            atkSpeed          = 0.0f;
    float            atkDist           = 0.0f;
    float            findRange         = 0.0f;
    float            traceDist         = 0.0f;
    float            limitWaypointDist = 0.0f;
    int              score             = 0; // coins dropped at death
};

} // namespace vorrowdun
