// Writing the run: the ten managers asked in turn, the slot marked and written, the best day and
// time raised only when beaten; game over wiping the slot; revivals and leaving the run.
#include "engine/storage/SettingsStore.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/GameOverCtrl.h"
#include "game/core/run/MapMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/structures/BuildMngr.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>
#include <typeindex>

namespace vorrowdun {
namespace {

using testing::RunFixture;

void Kill(RunFixture& run) {
    run.Player().noDamage = false;
    run.Player().Hurt(10000.0f, false);
}

TEST(SaveGame, AsksTheTenManagersInTurnThenMarksAndWritesTheSlot) {
    RunFixture run;
    run.StartRun(0, 0);
    run.RunUntil(12.0f);
    Inventory::instance->AddItem(0);
    UIMngr::instance->bankLimitType = 2;
    BuildMngr::instance->homeIndex  = 0;
    BuildMngr::instance->buildObjs  = {BuildData(45, {1.0f, 0.0f, 2.0f}, 100.0f)};
    run.Game().UpdateCoinAmount(77);

    std::vector<std::type_index> asked;
    run.TheEngine().SetHookObserver([&](const engine::Component& c, engine::Hook hook) {
        if (hook == engine::Hook::Call) asked.emplace_back(typeid(c));
    });
    bool     calledBack = false;
    SaveData inFile;
    run.Game().CallSaveGame([&] {
        calledBack = true;
        inFile     = run.ReadSlot(0);
    });
    run.TheEngine().SetHookObserver({});

    const std::vector<std::string> expected = {"MapMngr",   "WeatherMngr", "PlayerCtrl",  "NPCMngr",
                                               "Inventory", "BuildMngr",   "NaturalMngr", "TimeMngr",
                                               "UIMngr",    "GameMngr"};
    std::vector<std::string>       names;
    for (const std::type_index& t : asked) names.push_back(engine::TypeNameOf(t));
    EXPECT_EQ(names, expected);
    ASSERT_TRUE(calledBack);
    EXPECT_TRUE(inFile.saved) << "the file is written before the callback runs";
    EXPECT_EQ(inFile.levelIndex, 0);
    EXPECT_EQ(inFile.mapPositions.size(), run.Map().mapBlocks.size());
    EXPECT_EQ(inFile.waterList.size(), 2u);
    EXPECT_FLOAT_EQ(inFile.hp, 150.0f);
    ASSERT_EQ(inFile.invenItems.size(), 1u);
    EXPECT_EQ(inFile.invenItems[0].itemID, 0);
    EXPECT_EQ(inFile.armorID, (std::vector<int>{-1, -1}));
    EXPECT_EQ(inFile.homeIndex, 0);
    EXPECT_EQ(inFile.buildObjs.size(), 1u);
    EXPECT_FLOAT_EQ(inFile.time, run.Clock().curTime);
    EXPECT_EQ(inFile.bankLimitType, 2);
    EXPECT_EQ(inFile.totalCoin, 77);
    EXPECT_EQ(inFile.rubyRevivalCount, 1);
    EXPECT_EQ(GameMngr::BestDay(0), 1);
    EXPECT_EQ(GameMngr::BestTime(0), 12);
    EXPECT_TRUE(run.Saw("run saved: day 1, slot 0"));
}

TEST(SaveGame, ASavedRunComesBackWhole) {
    RunFixture run;
    run.StartRun(2, 3);
    run.RunUntil(100.0f);
    Inventory::instance->AddItem(83);
    Inventory::instance->AddItem(83);
    run.Game().UpdateCoinAmount(5);
    run.Player().transform().SetPosition({7.0f, 0.0f, 9.0f});
    run.Game().CallSaveGame();
    const std::vector<engine::Vector3> blocks = run.Map().mapPositions;
    const float                        hunger = run.Player().hunger;

    run.Restart();
    run.StartRun(2, 0, true);
    EXPECT_TRUE(run.Game().loadLevel);
    EXPECT_EQ(run.Game().actorIndex, 3);
    EXPECT_EQ(run.Game().secretCoin.GetInt(), 5);
    EXPECT_EQ(run.Map().mapPositions, blocks) << "the shuffled ground comes back block by block";
    EXPECT_EQ(run.Map().mapBlocks.front()->GetTransform().Position(), blocks.front());
    EXPECT_FLOAT_EQ(run.Player().hunger, hunger);
    EXPECT_EQ(run.Player().transform().Position(), (engine::Vector3{7.0f, 0.0f, 9.0f}));
    EXPECT_EQ(Inventory::instance->Items[0].itemID, 30) << "the giant's start item";
    EXPECT_EQ(Inventory::instance->Items[1].itemID, 83);
    EXPECT_EQ(Inventory::instance->Items[1].itemValue, 2);
    EXPECT_EQ(Inventory::instance->Items[2].itemID, -1);
    EXPECT_GE(run.Clock().curTime, 100.0f);
}

TEST(GameOver, WipesTheSlotAndRaisesTheBestDayAndTimeOnlyWhenBeaten) {
    const struct {
        int         bestDay, bestTime;
        int         day;
        float       time;
        int         dayAfter, timeAfter;
        const char* score; // reported to the leaderboard, or none
        bool        timeIcon;
    } rows[] = {
        {0, 0, 3, 700.25f, 3, 700, "score best_time_level_0 700000", true},
        {9, 5000, 3, 700.25f, 9, 5000, nullptr, false},
        {2, 341, 2, 341.5f, 2, 341, "score best_time_level_0 341000", true}, // the unrounded time is better
        {2, 341, 2, 340.75f, 2, 341, nullptr, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("best " + std::to_string(r.bestDay) + "/" + std::to_string(r.bestTime) + ", run " +
                     std::to_string(r.day) + "/" + std::to_string(r.time));
        RunFixture run;
        SecretPlayerPrefs::SetString("LevelDay0", std::to_string(r.bestDay));
        SecretPlayerPrefs::SetString("LevelTime0", std::to_string(r.bestTime));
        run.StartRun(0, 0);
        run.Game().CallSaveGame(); // a saved slot for the game over to wipe
        ASSERT_TRUE(run.ReadSlot(0).saved);
        run.Game().dayCount = r.day;
        run.Clock().curTime = r.time;
        run.games->ClearRequests();
        Kill(run);
        EXPECT_FALSE(run.Game().isPlay);
        EXPECT_EQ(GameMngr::BestDay(0), r.dayAfter);
        EXPECT_EQ(GameMngr::BestTime(0), r.timeAfter);
        EXPECT_EQ(run.games->Requests(),
                  r.score ? std::vector<std::string>{r.score} : std::vector<std::string>{});
        EXPECT_EQ(GameOverCtrl::instance->iconTime->Enabled(), r.timeIcon);
        const SaveData wiped = run.ReadSlot(0);
        EXPECT_FALSE(wiped.saved);
        EXPECT_EQ(wiped.levelIndex, -1);
        EXPECT_EQ(engine::GetService<engine::SettingsStore>().GetInt("LoadLevel", -1), 0);
    }
}

TEST(GameOver, ASecondDeathOnlyWipesTheSlotAgain) {
    RunFixture run;
    run.StartRun(0, 0);
    Kill(run);
    Kill(run);
    const std::vector<std::string>& sent = run.host->Requests();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "OpenOnGameOver"), 1);
    EXPECT_EQ(run.Count("slot 0 wiped"), 2);
}

TEST(GameOver, TheWindowFreezesTheGameAndOffersTheRevivalThatRemains) {
    RunFixture run;
    run.StartRun(3, 0); // Lava: one free revival
    Kill(run);
    run.Run(3.0);
    EXPECT_EQ(run.TheEngine().TimeScale(), 1.0f) << "the window is still coming in (3.1 s)";
    run.Run(1.0);
    EXPECT_EQ(run.TheEngine().TimeScale(), 0.0f);
    GameOverCtrl& window = *GameOverCtrl::instance;
    EXPECT_TRUE(window.CFBtnObj->ActiveSelf());
    EXPECT_EQ(window.CFAmountText->String(), "X 1");
    EXPECT_EQ(GameOverCtrl::RubyPrice(1), 4);
    EXPECT_EQ(GameOverCtrl::RubyPrice(2), 9);
    EXPECT_EQ(GameOverCtrl::RubyPrice(5), 68);
}

TEST(Revival, TheRevivedRunIsWhatTheSlotHolds) {
    RunFixture run;
    run.StartRun(0, 0);
    Kill(run);
    run.Run(4.0);
    run.Game().ShowAd_GameOver();
    EXPECT_FALSE(run.Game().isPlay) << "the host has not answered yet";
    run.host->AnswerReward("RewardShowAdGameOver");
    run.Frame();
    EXPECT_TRUE(run.Game().isPlay);
    EXPECT_EQ(run.TheEngine().TimeScale(), 1.0f);
    EXPECT_EQ(run.Game().revivalAmount, 2);
    const SaveData slot = run.ReadSlot(0);
    EXPECT_TRUE(slot.saved) << "the slot wiped at game over holds the revived run";
    EXPECT_FLOAT_EQ(slot.hp, 105.0f) << "saved after the revival, not with the dead player's gauges";
    EXPECT_EQ(slot.revivalAmount, 2);

    run.Restart();
    run.StartRun(0, 0, true);
    run.Run(2.0);
    EXPECT_TRUE(run.Player().isLive);
    EXPECT_FALSE(run.Player().startDying);
}

TEST(Revival, AnAdRewardThatComesLateChangesNothing) {
    RunFixture run;
    run.StartRun(0, 0);
    SecretPlayerPrefs::SetString("RubyAmount", "50");
    run.Game().secretRuby.Set(50);
    Kill(run);
    run.Run(4.0);
    run.Game().ShowAd_GameOver(); // the host has not answered yet
    GameOverCtrl::instance->SetRubyRevivedButton();
    run.Game().CallRubyRevival(); // paid with Ruby meanwhile
    ASSERT_TRUE(run.Game().isPlay);
    const int revivals = run.Game().revivalAmount;
    const int saves    = run.Count("run saved");
    run.host->AnswerReward("RewardShowAdGameOver");
    run.Frame();
    EXPECT_EQ(run.Game().revivalAmount, revivals);
    EXPECT_EQ(run.Count("run saved"), saves);
    EXPECT_FLOAT_EQ(run.Player().hp, 105.0f);
}

TEST(Revival, ARewardAfterTheRunHasGoneReachesNothing) {
    RunFixture run;
    run.StartRun(0, 0);
    Kill(run);
    run.Run(4.0);
    run.Game().ShowAd_GameOver();
    run.Game().RePlay();
    run.Run(4.0); // the fade, the loading scene, a new run
    ASSERT_EQ(engine::LoadedSceneIndices(), (std::vector<int>{4, 3}));
    run.host->AnswerReward("RewardShowAdGameOver");
    run.Frame();
    EXPECT_TRUE(run.Game().isPlay);
    EXPECT_EQ(run.Game().revivalAmount, 3) << "the new run keeps its revivals";
    EXPECT_FALSE(run.log.Contains("[error]"));
}

TEST(LeavingTheRun, TheLobbyWithSaveWritesOnlyALiveRun) {
    for (const bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "after game over" : "while playing");
        RunFixture run;
        run.StartRun(0, 0);
        if (dead) {
            Kill(run);
            run.Run(4.0);
        }
        run.Game().GoMainLobby(true);
        EXPECT_EQ(run.TheEngine().TimeScale(), 1.0f);
        EXPECT_EQ(run.ReadSlot(0).saved, !dead);
        run.Run(1.0);
        EXPECT_EQ(engine::ActiveSceneIndex(), 1) << "the fade ends in the lobby";
    }
}

// A save asked for once the run is over (a field boss dying after the player) leaves the slot
// that the game over wiped, and its callback still runs.
TEST(LeavingTheRun, ASaveAfterGameOverLeavesTheWipedSlot) {
    RunFixture run;
    run.StartRun(0, 0);
    run.Game().CallSaveGame();
    Kill(run);
    ASSERT_FALSE(run.ReadSlot(0).saved);
    bool calledBack = false;
    EXPECT_FALSE(run.Game().CallSaveGame([&] { calledBack = true; }));
    EXPECT_TRUE(calledBack);
    EXPECT_FALSE(run.ReadSlot(0).saved);
    EXPECT_EQ(run.Count("run saved"), 1);
}

TEST(Records, TheLeaderboardScoreIsHeldWithinThirtyTwoBits) {
    RunFixture run;
    run.StartRun(0, 0);
    run.Clock().curTime = 3000000.0f; // 3 million seconds: a score of 3 billion
    run.games->ClearRequests();
    run.Game().CallSaveGame();
    EXPECT_EQ(GameMngr::BestTime(0), 3000000);
    EXPECT_EQ(run.games->Requests(), std::vector<std::string>{"score best_time_level_0 2147483647"});
}

} // namespace
} // namespace vorrowdun
