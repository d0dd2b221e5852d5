/*
 * Carries one run from creation to its end. OnCreate restores the state from the level's slot or
 * sets starting values, then makes the player; OnStart shows the amounts and fades the scene in.
 * While the run lasts, Morning and the update methods change the state and CallSaveGame gathers it
 * from the managers. The isPlay flag ties the rest together: OnGameOver clears it and wipes the
 * slot, saving is refused while it is false, and ContinuePlay sets it again and rewrites the slot.
 * Leaving goes through LeaveFor, which loads the next scene once the screen is covered.
 */
#include "game/core/run/GameMngr.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/FadeInOut.h"
#include "game/core/run/GameOverCtrl.h"
#include "game/core/run/MapMngr.h"
#include "game/core/run/RunChoice.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/ActorDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/inventory/WindowOnOff.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/rewards/Leaderboard.h"
#include "game/meta/rewards/RubyPurse.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/environment/WeatherMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/structures/BuildMngr.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace vorrowdun {

engine::Ref<GameMngr> GameMngr::instance;

namespace {

constexpr int kLobbyScene   = 1;
constexpr int kLoadingScene = 2;

// A stored count plus a gain, held within 32 bits.
int SaturatingAdd(int a, int b) {
    // The sum is taken in 64 bits so that it cannot overflow before the clamp: 2147483000 + 1000
    // is 2147484000 here and comes back as 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

SaveData& GameMngr::LevelSaveData() {
    if (!instance || !SaveDataMngr::instance) throw std::logic_error("no running game with save slots");
    // The draft goes first, so a manager asked to save reaches the copy through the same call that
    // otherwise gives the stored record.
    if (instance->draft_) return *instance->draft_;
    return engine::At(SaveDataMngr::instance->SaveDataList, instance->levelIndex, "save slot");
}

int GameMngr::BestDay(int level) {
    return Prefs::LevelDay(level).GetInt();
}

int GameMngr::BestTime(int level) {
    return Prefs::LevelTime(level).GetInt();
}

void GameMngr::OnCreate() {
    if (!instance) instance = this;
    VD            = gameObject().GetComponent<VDSystem>();
    languageIndex = Prefs::Language.Get();
    // LevelSaveData looks the record up by the instance's levelIndex, so both must be set before
    // the saved run is examined below.
    levelIndex    = RunChoice::LevelIndex();
    if (modeText) {
        if (levelIndex == static_cast<int>(LevelType::Forest)) {
            modeText->SetString("正常");
        } else if (levelIndex == static_cast<int>(LevelType::Easy)) {
            modeText->SetString("简单");
        } else {
            modeText->gameObject().SetActive(false);
        }
    }
    if (!VD) {
        engine::Log::Error("run: no registry beside the run manager; no run starts");
        return;
    }

    const SaveDataMngr* saves = SaveDataMngr::instance.Get();
    if (!saves) engine::Log::Error("run: no save slots; the run starts new and is not saved");
    // The order of the tests matters: LevelSaveData throws when there are no save slots, so
    // `saves` is tested before it is called.
    loadLevel = Prefs::LoadLevel.Get() == 1 && saves && LevelSaveData().saved;
    if (loadLevel) {
        LoadAll();
    } else {
        isNight          = false;
        dayCount         = 1;
        growBeard        = false;
        nextGrowBeardDay = VD->balanceMngr->growBeardDay;
        actorIndex       = RunChoice::ActorIndex();
        revivalAmount    = VD->balanceMngr->CFRevival;
        // Starting at 1 makes the first regular Ruby price 4: RubyPrice(1) doubles 2 once and adds
        // 1 - 1.
        rubyRevivalCount = 1;
        secretCoin.Set(0);
    }

    const Actor&        actor = VD->actorDatabase->ActorAt(actorIndex);
    engine::GameObject* player =
        engine::Instantiate("Actor/" + actor.actorName, engine::Vector3{}, engine::Quaternion{});
    if (player) {
        // The player is published through the registry, where this class finds it for the beard,
        // the save and the revival. If none was made, these fields stay as they were.
        VD->player     = player;
        VD->playerCtrl = player->GetComponent<PlayerCtrl>();
        VD->playerTr   = player->GetTransform();
    }
    // Coins restored from the slot are not gains: only what is earned from here on goes to the
    // lifetime total.
    addCoin = 0;
    isPlay  = true;
    if (saveIcon) saveIcon->SetActive(false);
}

void GameMngr::OnStart() {
    SendMsgAndroidUtil::Instance().ClickOpenUIBtn("InGame", true);
    ShowCoins(false);
    // Ruby comes from the purse and not from the slot, so wiping or reloading a run does not
    // change it.
    secretRuby.Set(RubyPurse::Amount());
    ShowRuby();
    if (VD && VD->fadeInOut) StartRoutine(VD->fadeInOut->FadeOutScreen());
}

void GameMngr::LoadAll() {
    const SaveData& data = LevelSaveData();
    dayCount             = data.dayCount;
    secretCoin.Set(data.totalCoin);
    growBeard        = data.growBeard;
    nextGrowBeardDay = data.nextGrowBeardDay;
    actorIndex       = data.actorIndex;
    // The index picks the actor that OnCreate makes right after loading, so a value out of range
    // is replaced before it is used.
    if (actorIndex < 0 || actorIndex >= RunChoice::kActorCount) {
        engine::Log::Warn("run: the save's character " + std::to_string(actorIndex) +
                          " is outside 0..3: the run takes character 0");
        actorIndex = 0;
    }
    revivalAmount    = data.revivalAmount;
    rubyRevivalCount = data.rubyRevivalCount;
}

bool GameMngr::SaveAll() {
    // Called from CallSaveGame, this is the draft and not the stored record; LoadAll reads back
    // the same seven fields, so a new one must be added to both.
    SaveData& data        = LevelSaveData();
    data.dayCount         = dayCount;
    data.totalCoin        = secretCoin.GetInt();
    data.growBeard        = growBeard;
    data.nextGrowBeardDay = nextGrowBeardDay;
    data.actorIndex       = actorIndex;
    data.revivalAmount    = revivalAmount;
    data.rubyRevivalCount = rubyRevivalCount;
    return true;
}

void GameMngr::Morning() {
    // The beard changes before the autosave, so the slot already holds it. ConfirmWhiteAnts runs
    // after the save, so anything it changes waits for the next one.
    if (dayCount == nextGrowBeardDay && !growBeard) UpdateBeard(true);
    if (UIMngr::instance) UIMngr::instance->MorningOpenBank();
    CallSaveGame();
    if (NaturalMngr::instance) NaturalMngr::instance->ConfirmWhiteAnts();
}

void GameMngr::UpdateBeard(bool grow) {
    growBeard = grow;
    if (VD->playerCtrl) VD->playerCtrl->ShowBeardObject(grow);
    // The current day counts as the first: shaved on day 10 with growBeardDay 5, the beard returns
    // on day 14. A new run follows the same count, since from day 1 it gives day 5.
    if (!grow) nextGrowBeardDay = dayCount + VD->balanceMngr->growBeardDay - 1;
}

bool GameMngr::CallSaveGame(const std::function<void()>& callback) {
    // A run that is over was wiped at game over: writing it back would bring the dead run back
    // (leaving for the lobby with save, a field boss dying after the player).
    if (!isPlay) {
        if (callback) callback();
        return false;
    }
    if (saveIcon) saveIcon->SetActive(true);
    bool written = false;
    if (!SaveDataMngr::instance) {
        engine::Log::Error("run: no save slots to write the run to");
    } else {
        // Each manager writes its own part, in this order, into a copy of the record, which the
        // record takes only when every part was written.
        SaveData draft    = LevelSaveData();
        bool     complete = true;
        {
            // Clears draft_ when the block ends, also when an exception leaves it. Without this,
            // LevelSaveData() below would still name the draft, the record would not be updated,
            // and the pointer would outlive the local copy.
            struct Drafting {
                SaveData*& at;
                ~Drafting() { at = nullptr; }
            } drafting{draft_ = &draft};
            // A manager that is absent is skipped and does not spoil the save. One that fails only
            // clears `complete`; the others are still asked. The value a SaveAll returns is not
            // looked at.
            const auto ask = [&complete](auto* manager) {
                if (!manager) return;
                if (!engine::ComponentHooks::Call(*manager, "SaveAll", [manager] { manager->SaveAll(); }))
                    complete = false;
            };
            ask(VD->mapMngr.Get());
            ask(VD->weatherMngr.Get());
            ask(VD->playerCtrl.Get());
            ask(NPCMngr::instance.Get());
            ask(Inventory::instance.Get());
            ask(BuildMngr::instance.Get());
            ask(NaturalMngr::instance.Get());
            ask(VD->timeMngr.Get());
            ask(UIMngr::instance.Get());
            ask(this);
        }
        if (complete) {
            // The slot number and the `saved` mark are set only on a complete draft; OnCreate
            // restores a run only from a record with that mark.
            draft.levelIndex = levelIndex;
            draft.saved      = true;
            LevelSaveData()  = std::move(draft);
            // The record in memory has already taken the draft here, so `written` tells only
            // whether the file was written.
            written          = SaveDataMngr::instance->SaveData(levelIndex);
        } else {
            engine::Log::Error("run: a part of the run could not be saved; slot " +
                               std::to_string(levelIndex) + " keeps its last save");
        }
    }
    RunEvents::Report(written ? "run saved: day " + std::to_string(dayCount) + ", slot " +
                                    std::to_string(levelIndex)
                              : "save failed: slot " + std::to_string(levelIndex));
    RecordDay();
    RecordTime();
    if (saveIcon) saveIcon->SetActive(false);
    if (callback) callback();
    return written;
}

void GameMngr::RecordDay() {
    if (BestDay(levelIndex) < dayCount) Prefs::LevelDay(levelIndex).SetInt(dayCount);
}

bool GameMngr::RecordTime() {
    const float runSeconds = VD && VD->timeMngr ? VD->timeMngr->curTime : 0.0f;
    // The negated comparison also turns away a run time that is not a number, which would pass a
    // plain less-or-equal test.
    if (!(runSeconds > static_cast<float>(BestTime(levelIndex)))) return false;
    // Whole seconds fit 32 bits; the score (a thousand per second) is computed in 64 and held within 32.
    const std::int64_t whole = TimeMngr::WholeSeconds(runSeconds);
    Prefs::LevelTime(levelIndex).Set(std::to_string(whole));
    // A run of 75 seconds scores 75000. From 2147484 seconds on, the product passes the largest
    // int and the score stays at 2147483647.
    const int score = static_cast<int>(std::min<std::int64_t>(whole * 1000, std::numeric_limits<int>::max()));
    if (Leaderboard::instance) Leaderboard::instance->SetLeaderboard(levelIndex, score);
    return true;
}

void GameMngr::OnGameOver() {
    // The records, the coin flush and the window belong to the first call after play. A repeated
    // call finds isPlay false and only wipes the slot again.
    if (isPlay) {
        SendMsgAndroidUtil::Instance().ClickOpenUIBtn("OnGameOver", true);
        // OnCreate restores a run only when this setting is 1, so the next scene starts a new run
        // unless it is set again.
        Prefs::LoadLevel.Set(0);
        RecordDay();
        const bool    newTime = RecordTime();
        GameOverCtrl* window  = GameOverCtrl::instance.Get();
        // The record icons must be marked before ShowGameOver, because its reveal shows only the
        // icons that are enabled.
        if (window && window->iconTime) window->iconTime->SetEnabled(newTime);
        const int  coins   = secretCoin.GetInt();
        const bool newCoin = Prefs::RecordCoin.Get() < coins;
        if (newCoin) Prefs::RecordCoin.Set(coins);
        if (window && window->iconCoin) window->iconCoin->SetEnabled(newCoin);
        SaveCoinPlayerPrefs();
        RunEvents::Report("game over on day " + std::to_string(dayCount));
        if (window) window->ShowGameOver(whyDie);
        // From here CallSaveGame refuses to write, so it cannot refill the slot wiped below until
        // ContinuePlay sets the flag again.
        isPlay = false;
    }
    if (SaveDataMngr::instance) {
        const bool wiped = SaveDataMngr::instance->RemoveData(levelIndex);
        RunEvents::Report(wiped ? "slot " + std::to_string(levelIndex) + " wiped"
                                : "slot " + std::to_string(levelIndex) + " could not be wiped");
    }
}

void GameMngr::SaveCoinPlayerPrefs() {
    if (addCoin <= 0) return;
    Prefs::AccrueTotalCoin.SetInt(SaturatingAdd(Prefs::AccrueTotalCoin.GetInt(), addCoin));
    // Zeroing the gain keeps it from being counted twice, since both game over and leaving flush
    // it: with 30 gained, the first flush adds 30 and the second returns at once.
    addCoin = 0;
}

void GameMngr::ShowCoins(bool grouped) {
    if (!scoreText) return;
    const int coins = secretCoin.GetInt();
    scoreText->SetString(grouped ? engine::FormatGrouped(coins) : std::to_string(coins));
}

void GameMngr::ShowRuby() {
    if (rubyAmountText) rubyAmountText->SetString(engine::FormatGrouped(secretRuby.GetInt()));
}

void GameMngr::UpdateCoinAmount(int amount) {
    secretCoin.Set(SaturatingAdd(secretCoin.GetInt(), amount));
    // Only gains count towards the lifetime total: after +100 and -40 the run holds 60 coins more,
    // while addCoin has grown by 100.
    if (amount >= 1) addCoin = SaturatingAdd(addCoin, amount);
    ShowCoins(true);
    if (coinAni) coinAni->SetTrigger("Boing");
    if (SoundMngr::instance) SoundMngr::instance->GetCoinSound();
}

void GameMngr::UpdateRubyAmount(int amount) {
    // From the stored purse, which a late reward of the lobby may have raised meanwhile.
    const int before = RubyPurse::Amount();
    secretRuby.Set(RubyPurse::Sum(before, amount));
    ShowRuby();
    if (rubyAni) rubyAni->SetTrigger("Boing");
    RubyPurse::Store(secretRuby, before);
    if (SoundMngr::instance) SoundMngr::instance->GetCoinSound();
}

void GameMngr::LeaveFor(int sceneIndex, const char* signal, bool save) {
    SendMsgAndroidUtil::Instance().ClickOpenUIBtn(signal, true);
    // The game-over window stops time, and the fade moves by scaled frame time: at scale 0 its
    // alpha would stay still and the scene would not load.
    engine::Engine::Current().SetTimeScale(1.0f);
    // addCoin is not part of the save record, so it is flushed before the scene goes, whether or
    // not the run is saved.
    SaveCoinPlayerPrefs();
    // Both lambdas hold copies of what they need, because the load runs at the end of the fade,
    // long after this method has returned.
    const auto load = [sceneIndex] { engine::LoadScene(sceneIndex); };
    const auto fade = [this, load] {
        if (VD && VD->fadeInOut) {
            StartRoutine(VD->fadeInOut->FadeInScreen(load));
        } else {
            load();
        }
    };
    if (save) {
        // CallSaveGame runs its callback also when the save fails or the run is over, so the way
        // out does not depend on a written slot.
        CallSaveGame(fade);
    } else {
        fade();
    }
}

void GameMngr::GoMainLobby(bool save) {
    LeaveFor(kLobbyScene, "GoMainLobby", save);
}

void GameMngr::RePlay() {
    LeaveFor(kLoadingScene, "RePlay", false);
}

void GameMngr::GameExit(bool /*save*/) {}

void GameMngr::CallRubyRevival() {
    if (isPlay || !GameOverCtrl::instance) return;
    // RubyRevival takes the payment itself and returns false when the purse is short; the run then
    // stays over.
    if (GameOverCtrl::instance->RubyRevival()) ContinuePlay();
}

void GameMngr::ShowAd_GameOver() {
    // The host may answer long after this run has ended: the callback holds the run manager by
    // handle and does nothing once it is gone, or once the run was revived meanwhile.
    SendMsgAndroidUtil::Instance().ClickWatchAdBtn(
        "ShowAdGameOver", engine::Callback(engine::Ref<engine::Object>(this), "ShowAdGameOver",
                                           [this] { SuccessAd_GameOver(); }));
}

void GameMngr::SuccessAd_GameOver() {
    // Tested before the count goes down, so an ad that ends after another revival does not use up
    // a free one.
    if (isPlay) return;
    --revivalAmount;
    ContinuePlay();
}

void GameMngr::FailAd_GameOver() {
    if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
    // Offers the same revival for Ruby in place of the ad.
    if (GameOverCtrl::instance) GameOverCtrl::instance->SetRubyRevivedButton();
}

void GameMngr::ContinuePlay() {
    if (isPlay) return;
    engine::Engine::Current().SetTimeScale(1.0f);
    // Must be true before the save at the end, which CallSaveGame would otherwise refuse.
    isPlay = true;
    if (UIMngr::instance && UIMngr::instance->blackScreen) UIMngr::instance->blackScreen->SetActive(false);
    if (GameOverCtrl::instance) {
        GameOverCtrl::instance->StopReveal();
        if (GameOverCtrl::instance->gameoverWindow)
            if (auto* onOff = GameOverCtrl::instance->gameoverWindow->GetComponent<WindowOnOff>())
                onOff->CloseAnimation();
    }
    if (VD->playerCtrl) VD->playerCtrl->Revival();
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(22);
    // Written after the revival, so that the slot wiped at game over holds the revived player.
    CallSaveGame();
}

} // namespace vorrowdun
