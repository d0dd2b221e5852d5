#include "game/data/ActorDatabase.h"

#include "engine/core/Guard.h"

namespace vorrowdun {

void ActorDatabase::OnCreate() {
    // clang-format off
    actors = {
    //   id actorName       unlockLevel startItemID hp_Max  heat_Max hunger_Max water_Max poo_Max hp      heat    hunger  water   poo    speed attackP attackS attackR deductHeat deductHunger deductWater
        {0, "Cube",         0,          -1,         150.0f, 150.0f,  150.0f,    150.0f,   150.0f, 150.0f, 150.0f, 150.0f, 150.0f, 20.0f, 3.0f, 20.0f,  1.0f,   1.0f,   1.0f,      1.0f,        1.0f},
        {1, "Cubic",        1,          93,         120.0f, 150.0f,  150.0f,    150.0f,   120.0f, 120.0f, 150.0f, 150.0f, 150.0f, 20.0f, 3.5f, 15.0f,  1.0f,   1.0f,   1.0f,      0.8f,        0.8f},
        {2, "SuperGrandpa", 3,          45,         120.0f, 150.0f,  150.0f,    150.0f,   120.0f, 120.0f, 150.0f, 150.0f, 150.0f, 20.0f, 3.2f, 15.0f,  1.0f,   1.0f,   1.2f,      0.7f,        0.7f},
        {3, "CuteGiant",    5,          30,         300.0f, 150.0f,  200.0f,    200.0f,   150.0f, 300.0f, 150.0f, 200.0f, 200.0f, 20.0f, 2.3f, 30.0f,  1.0f,   1.0f,   0.8f,      1.5f,        1.5f},
    };
    // clang-format on
}

const Actor& ActorDatabase::ActorAt(int id) const {
    return engine::At(actors, id, "character id");
}

} // namespace vorrowdun
