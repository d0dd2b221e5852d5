// The windows manager of a run: the stations' windows, the structure button, the boss countdown
// and the bank's daily state.
// Stand-in until the windows manager lands: the dimmer behind windows, which window is open (each
// opened and closed as a toggle, one at a time), the structure button with the structure it acts
// on, the level key's unlock, the bank's state and the boss countdown's time, saved and
// restored, and coins picked up credited at once. The windows have no content yet.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <optional>

namespace vorrowdun {

class AnvilWindow;
class BankSystem;
class Btn_AddAct;

class UIMngr : public engine::Component {
public:
    // The managed windows; at most one is open.
    enum class Window : int {
        None       = 0,
        Crafting   = 1, // the workbench, with the inventory
        Factory    = 2,
        Laboratory = 3,
        Bank       = 4,
        Anvil      = 5,
        Home       = 6,
        Upgrade    = 7,
        Purifier   = 8,
        Storage    = 9,
    };

    static engine::Ref<UIMngr> instance;

    engine::Ref<engine::GameObject> blackScreen; // the full-screen dimmer (scene data)
    bool                            openedWindow = false;
    Window                          shownWindow  = Window::None;
    engine::Ref<engine::GameObject> windowStructure; // the storage, purifier or structure the window shows
    bool                            renewOpenedWindow = false; // the anvil window is open
    int                             nearStructureID   = 0; // the structure button's structure: its item id
    engine::Ref<engine::GameObject> nearStructureGO;       // and its object
    engine::Ref<engine::GameObject> addActButton;          // the structure button (scene data)
    engine::Ref<engine::GameObject> subAddActButton;       // the door button (scene data)
    engine::Ref<Btn_AddAct>         btn_AddAct;            // (scene data)
    engine::Ref<BankSystem>         bankSystem;            // (scene data)
    engine::Ref<AnvilWindow>        anvilWindow;           // (scene data)
    int                             bankLimitType = 0;     // the bank's state, 0..3
    int                             bankCurAmount = 0;     // bank trades made today
    std::optional<float>            bossTimeRemaining;     // the boss countdown while it shows

    // Closes the open window; nothing when none is open.
    void CloseAll(bool ani);
    // The structure button for structure `id`: shown with its icon (the door button too for a
    // door) when it was hidden or showed another id; another object of the same id is only
    // remembered. Both play the button's sound.
    void ShowButtonAddAct(int id, engine::GameObject& structure);
    // Hides both buttons and forgets the structure.
    void HideButtonAddAct();
    // The window toggles: each opens its window (closing any other) or closes it when it is open,
    // with the window sound. The storage window open on another box switches to this one.
    void ShowCrafting();
    void ShowFactory();
    void ShowLaboratory();
    void ShowBank();
    void ShowAnvilWindow();
    void ShowHomeWindow();
    void ShowUpgradeWindow();
    void ShowPurifier();
    void ShowStorage();
    // Redraws the open anvil window for a new hand item, and the open station for the inventory.
    void RenewalActButton();
    void CallRenewalCraft();
    // Coins picked up from the ground: for now they reach the purse at once, without the coin
    // icon's flight to the counter.
    void ShowCoinIcon(int score);
    // The level key: the next level unlocks; false when it was unlocked already.
    bool ShowGetKeyWindow();
    // Each morning: the bank opens again for the day.
    void MorningOpenBank();
    // Writes the boss countdown (while it shows) and the bank's state into the level's record.
    void SaveAll();
    // A loaded run: the countdown again when a boss was summoned, and the bank's state.
    void LoadAll();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Toggle(Window window);
};

} // namespace vorrowdun
