// A natural object of the world (tree, rock, grass, box, flag, billboard, farm plot): its HP,
// what it drops and its share in the weighted picks of meteor rocks, boxes and flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorrowdun {

// What happens when an object of the row is destroyed.
enum class NaturalType : std::int32_t {
    Vegetation = 0,
    Rock       = 1,
    Meteor     = 2,
    Grass      = 3,
    Flag       = 4,
    Farm       = 5,
    Billboard  = 6,
    Etc        = 7,
};

class Natural {
public:
    Natural() = default;
    // Stores the values, then loads the model by name.
    Natural(NaturalType type, int id, std::string name, float maxHp_, int per, std::vector<int> droptems);

    // The model "NaturalOBJ/" + name, or "DroppedItem" when there is none.
    void SetNaturalModel();

    NaturalType naturalType = NaturalType::Vegetation;
    int         naturalID   = 0;
    std::string naturalName;
    std::string naturalModel; // model path in the manifest
    float       maxHp = 0.0f;
    // A running total for meteor rocks, special boxes and faction flags; the water a cactus
    // pours on the player; 100 and unread elsewhere.
    int              percent = 0;
    std::vector<int> dropItems; // item ids dropped where the object is destroyed
};

} // namespace vorrowdun
