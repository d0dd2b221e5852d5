// The lobby: Ruby, the player level, the choice of character and level, start items, the save
// slots, settings, the sign-in calendar and the spin wheel.
// Stand-in until the lobby lands: it enters a run for the level and character it is given, as
// the lobby does once the player has chosen, without the lobby's locks or prices; Ruby changes
// are stored at once, and the shop's ad pays its Ruby without its window.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class LoadLevelWindow;

class LobbyManager : public engine::Component {
public:
    static engine::Ref<LobbyManager> instance;

    engine::Ref<LoadLevelWindow> loadLevelWindow; // the load-game window (scene data)

    // Stores "BGLevel", "ActorIndex" and "LoadLevel" (1 to continue the level's saved run) and
    // loads the loading scene.
    void EnterRun(int level, int actor, bool loadSaved);
    // Ruby + `amount`, stored at once.
    void SetRubyMoney(int amount);
    // The shop's ad was watched, or could not be.
    void ShowGetRubyWindow();
    void FailAd_GetRuby() {}
    // One draw of the shop ad's reward: 3 Ruby in 2 of 101 draws, 2 in 18, else 1.
    [[nodiscard]] static int RandomRubyAmount();

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
