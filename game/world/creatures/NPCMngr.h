// The creatures of a run: animals by day, the zombie waves of the night, faction warriors and
// the field boss, and how strong the zombies have grown.
// Stand-in until the creature subsystem lands: no creature walks the map; the faction warriors
// and the field boss are the records a loaded run brought, saved back as they came.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/core/save/NaturalData.h"

#include <vector>

namespace vorrowdun {

class VDSystem;

class NPCMngr : public engine::Component {
public:
    static engine::Ref<NPCMngr> instance;

    engine::Ref<VDSystem>          VD;
    engine::Ref<engine::Transform> playerTr;              // found at creation, after the player is made
    float                          zombiePowerPer = 1.0f; // the zombies' strength factor
    std::vector<NaturalData>       factionWarriors;       // living faction warriors (creature id)
    engine::Vector3                fieldBossPos;          // the summoned field boss

    // Nightfall: the night's wave of zombies comes, 0.5 s apart.
    void SpawnZBStart();
    // Morning: the night's zombies die; every fifth day they grow stronger.
    void SpawnZBStop();
    // Writes whether a boss is summoned, and then where it stands, into the level's record.
    void SaveAll();
    // A loaded run: the faction warriors, the summoned boss and the zombies' strength.
    void LoadAll();
    // The faction flag stands at `flagPos`: its warriors take their places around it.
    void AllSpawnFaction(engine::Vector3 flagPos);
    // The flag was hit: its warriors go for the player.
    void StartTracingAllFaction();
    // Writes the living faction warriors into the level's record (the natural-object manager
    // asks while it saves the faction flag).
    void ReturnFactionAmount();

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace vorrowdun
