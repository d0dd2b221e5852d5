// The run manager: decides whether the run is new or the level's saved one, makes the player,
// keeps the day, coins, Ruby, beard and revivals, is the only writer of the run to its slot,
// ends the run at death, revives the player for an ad or for Ruby, and leaves for the lobby or a
// replay. On the object tagged "GameManager" of the in-game scene.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/core/player/WhyDie.h"
#include "game/core/save/SaveData.h"
#include "game/core/save/SecretInt.h"

#include <functional>

namespace vorrowdun {

class VDSystem;

class GameMngr : public engine::Component {
public:
    static engine::Ref<GameMngr> instance;

    engine::Ref<VDSystem>           VD;
    int                             actorIndex    = 0;
    int                             languageIndex = 0;
    bool                            loadLevel     = false; // the run was restored from the level's slot
    int                             levelIndex    = 0; // also the slot, the leaderboard and the balance row
    engine::Ref<engine::Text>       modeText;          // scene data
    WhyDie                          whyDie   = WhyDie::hp;
    bool                            isPlay   = true;  // false from game over until a revival
    bool                            isNight  = false; // written only by the clock
    int                             dayCount = 1;
    engine::Ref<engine::Animator>   coinAni;     // scene data
    int                             addCoin = 0; // coins gained since the last flush to the lifetime total
    SecretInt                       secretCoin;
    engine::Ref<engine::Text>       scoreText; // scene data
    engine::Ref<engine::Animator>   rubyAni;   // scene data
    SecretInt                       secretRuby;
    engine::Ref<engine::Text>       rubyAmountText; // scene data
    bool                            growBeard        = false;
    int                             nextGrowBeardDay = 0;
    engine::Ref<engine::GameObject> saveIcon;             // scene data
    int                             revivalAmount    = 0; // free (ad) revivals left
    int                             rubyRevivalCount = 0; // step of the Ruby revival price
    engine::WaitSeconds             delay15Sec{0.15f};    // the hit flashes of the world share it

    // The level's save record of the running game; std::logic_error outside a run. While
    // CallSaveGame asks the managers for their parts it is the save's own copy of the record (see
    // there): a manager's SaveAll writes only here.
    [[nodiscard]] static SaveData& LevelSaveData();

    void LoadAll();
    bool SaveAll(); // always true
    // The clock's call at the start of each new day: beard, bank, autosave, white ants.
    void Morning();
    void UpdateBeard(bool grow);
    // Writes the whole run to its slot, then runs `callback`. True when the slot file was written.
    // A run that is over is not written (its slot was wiped); the callback still runs.
    //
    // A save is all or nothing, for every manager there is and every one added later: each
    // manager's SaveAll writes its part into a copy of the level's record (LevelSaveData() during
    // the call), and the record takes the copy only when every SaveAll returned. One that throws
    // leaves no part of the save behind, not even the parts the others wrote: the record stays as
    // the last save left it, no slot file is written, the old file stays, and "save failed" is
    // reported; the best day, best time, leaderboard and callback still follow. A manager that
    // saves must therefore write only into LevelSaveData() in its SaveAll, and be asked from
    // the list in CallSaveGame.
    bool CallSaveGame(const std::function<void()>& callback = {});
    // The player died (`whyDie` is set): records, the game-over window, the slot wiped.
    void OnGameOver();
    void SaveCoinPlayerPrefs();
    void UpdateCoinAmount(int amount);
    void UpdateRubyAmount(int amount);

    // The buttons of the game-over window and the pause window.
    void GoMainLobby(bool save);
    void RePlay();
    void GameExit(bool save);
    void CallRubyRevival();
    void ShowAd_GameOver();
    // A pending rewarded ad of the game-over kind succeeded or failed.
    void SuccessAd_GameOver();
    void FailAd_GameOver();
    // The common end of every revival; only while the run is over.
    void ContinuePlay();

    // The level's best day and best time in whole seconds, as stored ("LevelDay", "LevelTime").
    [[nodiscard]] static int BestDay(int level);
    [[nodiscard]] static int BestTime(int level);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowCoins(bool grouped);
    void ShowRuby();
    // Raises the level's best day when it was beaten.
    void RecordDay();
    // Raises the level's best time and reports it to the leaderboard; true when it was beaten.
    bool RecordTime();
    void LeaveFor(int sceneIndex, const char* signal, bool save);

    SaveData* draft_ = nullptr; // the record being saved, while CallSaveGame asks the managers
};

} // namespace vorrowdun
