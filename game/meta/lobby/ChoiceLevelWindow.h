// The new-game window, where a run begins: a card per level with its lock, best day, best time
// and stars; unlocking a locked level for a host ad; five start items priced in Ruby; and the
// start, which pays the items, stores the new run's choice and fades to the story intro (before
// the first game only) or to the loading scene. On the object named "LevelGroup".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <array>
#include <string>
#include <vector>

namespace vorrowdun {

class AddItemSlot;
class LevelSlot;
class LobbyManager;
class LobbySoundMngr;

class ChoiceLevelWindow : public engine::Component {
public:
    static constexpr int kLevelCount = 5; // Forest, Desert, Winter, Lava, Easy
    static constexpr int kItemCount  = 5;

    engine::Ref<LobbyManager>             lobbyManager;
    engine::Ref<LobbySoundMngr>           soundMngr;
    engine::Ref<engine::GameObject>       levelSlotsParent;   // scene data: the strip's moving content
    engine::Ref<engine::GameObject>       itemSlotsParent;    // scene data
    std::vector<engine::Ref<LevelSlot>>   levelSlots;         // by level
    std::vector<engine::Ref<AddItemSlot>> addItemSlots;       // by slot
    int                                   levelIndex     = 0; // the level chosen
    int                                   locklevelIndex = 0; // the locked level offered for an ad
    std::array<std::string, 3>            titleRibbons;       // scene data: selected, unlocked, locked
    engine::Ref<engine::Transform>        rectTransform;      // the strip's content
    engine::Ref<engine::Text>             tempRubyText;       // scene data: the start items' price
    int                                   tempRubyAmount = 0;

    // A card was touched: a locked one offers its unlock, an unlocked one is chosen.
    void ChoiceLevel(int index);
    // The host's ad for `level` was watched: it unlocks and is chosen.
    void BuyLevel(int level);
    void BuyLevel() { BuyLevel(locklevelIndex); }
    void ChoiceItem(int index);
    // The start items' total + `amount`, shown; false when the Ruby does not cover it.
    bool CalculateRubyAmount(int amount);
    void ConfirmGameStart();
    // Starts the new run (also the save-remove warning's confirm); once per window.
    void GameStart();
    void SaveAddItems();
    void RenewalAllLevel();

    // Levels 0 and 4 are always open; 1..3 once unlocked ("BGLocked" + level).
    [[nodiscard]] static bool LevelUnlocked(int level);
    // The host ad that unlocks `level`: the level is the one offered when it was asked for, and it
    // unlocks even when the lobby is gone by the time the ad was watched.
    static void AskForLevel(int level);

protected:
    void OnStart() override;

private:
    void Select(int index);

    bool starting_ = false;
};

// One level card; a click on it chooses its level.
class LevelSlot : public engine::Component, public engine::ClickHandler {
public:
    engine::Ref<ChoiceLevelWindow>                 choiceLevelWindow;
    int                                            index    = 0;
    int                                            maxTime  = 60; // minutes of survival for all stars
    bool                                           selected = false;
    bool                                           locked   = true;
    engine::Ref<engine::Image>                     titleRibbon;
    engine::Ref<engine::GameObject>                lockUIObj, starParentObj, selectBorder;
    std::array<engine::Ref<engine::GameObject>, 5> resourcesIcons;
    engine::Ref<engine::Image>                     saveIcon, starObj;
    engine::Ref<engine::Text>                      dayText, timeText;
    int                                            timeScore = 0;
    int                                            _second = 0, _minute = 0, _hours = 0;

    void SetLevelUI();
    void ShowScore();
    void SelectAction();
    void UnselectAction();
    void UnlockLevel();
    // Finds the parts under the card.
    void Ins();

protected:
    void OnStart() override;
    void OnClicked(const engine::PointerEvent& e) override;

private:
    void ShowParts(bool unlocked);
};

// One start-item slot.
class AddItemSlot : public engine::Component {
public:
    int                        index    = 0;
    bool                       selected = false;
    int                        price    = 10; // Ruby (scene data)
    engine::Ref<engine::Image> selectImage;   // the highlight
    engine::Ref<engine::Text>  priceText;

    void SelectAction();
    void UnselectAction();

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
