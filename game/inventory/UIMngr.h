// The windows manager of a run: the stations' windows, the structure button, the boss countdown
// and the bank's daily state.
// Stand-in until the inventory subsystem lands: the dimmer behind windows, whether a window is
// open, the structure the structure button acts on, the bank's state and the boss countdown's
// time, saved and restored.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <optional>

namespace vorrowdun {

class UIMngr : public engine::Component {
public:
    static engine::Ref<UIMngr> instance;

    engine::Ref<engine::GameObject> blackScreen; // the full-screen dimmer (scene data)
    bool                            openedWindow    = false;
    bool                            homeWindowShown = false;
    engine::Ref<engine::GameObject> nearStructureGO;   // the structure the structure button acts on
    int                             bankLimitType = 0; // the bank's state, 0..3
    int                             bankCurAmount = 0; // bank trades made today
    std::optional<float>            bossTimeRemaining; // the boss countdown while it shows

    // Closes the open windows (with their closing animation when `ani`); nothing when none is open.
    void CloseAll(bool ani);
    // Opens the home (tent) window, or closes it when it is open.
    void ShowHomeWindow();
    // Each morning: the bank opens again for the day.
    void MorningOpenBank();
    // Writes the boss countdown (while it shows) and the bank's state into the level's record.
    void SaveAll();
    // A loaded run: the countdown again when a boss was summoned, and the bank's state.
    void LoadAll();

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace vorrowdun
