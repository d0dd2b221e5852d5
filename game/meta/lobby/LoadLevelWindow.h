// The load-game window: one card per level's save slot, and the load cool-down. After each load
// the cards stay covered for 300 s, counted from the moment of the load, so the time runs on
// while the game is closed; the player may end it early with a rewarded ad or 1 Ruby. The
// cool-down's moment is stored as UTC seconds; the remaining time never goes below 0 or above
// 300, so a clock set back cannot lengthen it beyond one cool-down.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun {

class ActorDatabase;
class LoadLevelSlot;
class LobbySoundMngr;

class LoadLevelWindow : public engine::Component {
public:
    engine::Ref<ActorDatabase>              actorDatabase;
    engine::Ref<LobbySoundMngr>             soundMngr;
    std::vector<engine::Ref<LoadLevelSlot>> loadLevelSlots; // by level
    int                                     LoadCoolTimeSec = 300;
    engine::Ref<engine::GameObject>         LoadCoolTimeObj; // scene data: the countdown over the cards
    float                                   curRemainTime = 0.0f;
    int                                     second = 0, minute = 0;
    int                                     secCount = 0; // the second the countdown text shows
    engine::Ref<engine::Text>               timeText;     // scene data
    bool                                    firstSet = false;

    // Continues the run of slot `index`; the cool-down starts.
    void GameLoad(int index);
    // Works the cool-down out from the stored moment, and shows or hides the countdown.
    void CompareDateTime();
    // The countdown, every frame while it shows (routine "UpdateTime").
    engine::Routine UpdateTime();
    // Ends the cool-down; also what the cool-down's ad does once watched.
    void RemoveLoadCoolTime();
    // The countdown's buttons: 1 Ruby, or a rewarded ad.
    void RemoveLoadCoolTimeByRuby();
    void ShowAd_LoadLevel();
    void FailAd_LoadLevel();

    // Whole seconds left of the cool-down, 0..300, from the store alone (0 when none is pending
    // or its moment cannot be read).
    [[nodiscard]] static int RemainingCoolDown();
    // Seconds since the stored moment of the last load; none when it cannot be read. Besides the
    // UTC seconds stored now, the local date-and-time texts of earlier versions are read.
    [[nodiscard]] static std::optional<std::int64_t> SecondsSinceLoad();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnApplicationPause(bool paused) override;

private:
    void ShowNoAdsText(bool shown);

    bool loading_ = false;
};

// One save slot's card: its level's run with the character, day, coins and time, or empty, or
// rejected when the slot holds a run of another level. Releasing a touch on it loads its run.
class LoadLevelSlot : public engine::Component, public engine::PressHandler {
public:
    engine::Ref<LoadLevelWindow>    loadLevelWindow; // on the object tagged "NaturalMngr"
    int                             index = 0;
    bool                            saved = false;
    engine::Ref<engine::Image>      onImage, offImage, actorImage;
    engine::Ref<engine::GameObject> rejectObj;
    engine::Ref<engine::Text>       dayText, timeText, coinText;
    int                             _second = 0, _minute = 0, _hours = 0;
    float                           time = 0.0f;

    void SetLevelUI();
    void ShowScore();
    // Finds the parts under the card.
    void INS();

protected:
    void OnStart() override;
    void OnReleased(const engine::PointerEvent& e) override;
};

} // namespace vorrowdun
