// The 45 creatures: animals, monsters, zombies, field bosses, faction warriors and the event
// animal, built when the game scene starts. The list index is the creature id.
#pragma once

#include "engine/core/Component.h"
#include "game/data/Creature.h"

#include <vector>

namespace vorrowdun {

class CreatureDatabase : public engine::Component {
public:
    std::vector<Creature> creatures;

    // The creature of an id that may come from outside (a save file, the level's table):
    // checked, throws std::out_of_range.
    [[nodiscard]] const Creature& CreatureAt(int id) const;
    // The 45 rows, made afresh (their models found in the current engine's manifest): what the
    // table holds once the game scene has started, and what the creatures' templates are made
    // from.
    [[nodiscard]] static std::vector<Creature> Rows();

protected:
    void OnStart() override;
};

} // namespace vorrowdun
