// The lobby: Ruby, the player level, the choice of character and level, start items, the save
// slots, settings, the sign-in calendar and the spin wheel.
// Stand-in until the lobby lands: it enters a run for the level and character it is given, as
// the lobby does once the player has chosen, without the lobby's locks or prices.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class LobbyManager : public engine::Component {
public:
    static engine::Ref<LobbyManager> instance;

    // Stores "BGLevel", "ActorIndex" and "LoadLevel" (1 to continue the level's saved run) and
    // loads the loading scene.
    void EnterRun(int level, int actor, bool loadSaved);

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
