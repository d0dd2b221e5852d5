// Writing the run: the ten managers asked in turn, the slot marked and written, the best day and
// time raised only when beaten; game over wiping the slot; revivals and leaving the run.
#include "engine/storage/SettingsStore.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/GameOverCtrl.h"
#include "game/core/run/MapMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/PlantScript.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/ActionRun.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>
#include <typeindex>

namespace vorrowdun {
namespace {

using testing::ActionRun;
using testing::RunFixture;

// Ends the run through the ordinary damage path. noDamage is cleared first so that the death does
// not depend on how the run left it, and 10000 is far more than the 150 HP that character 0 is
// saved with in the first test.
void Kill(RunFixture& run) {
    run.Player().noDamage = false;
    run.Player().Hurt(10000.0f, false);
}

TEST(SaveGame, AsksTheTenManagersInTurnThenMarksAndWritesTheSlot) {
    RunFixture run;
    run.StartRun(0, 0);
    run.RunUntil(12.0f);
    // From here to the coin update, several managers are given something of their own to save, so
    // that an empty or default part in the file would be noticed.
    Inventory::instance->AddItem(0);
    // This state is stored as a number; the file is expected to hold 2 for it.
    UIMngr::instance->bankLimitType = UIMngr::BankLimitType::ClosedAdOffer;
    BuildMngr& build                = *BuildMngr::instance;
    build.OnBuildObject(VDSystem::Find()->database->ItemAt(45)->FreshCopy(), {1.0f, 0.0f, 2.0f});
    // The structure just built is the last in the pool. The save records the home as an index into
    // the saved structures, here 0 because it is the only one.
    VDSystem::Find()->homeSystem->ForceSetHome(build.buildScriptPool.back()->gameObject());
    run.Game().UpdateCoinAmount(77);

    std::vector<std::type_index> asked;
    // The observer sees other hooks too, so it keeps only Hook::Call. typeid on the reference
    // gives the component's real class, which is how the order of the managers is read.
    run.TheEngine().SetHookObserver([&](const engine::Component& c, engine::Hook hook) {
        if (hook == engine::Hook::Call) asked.emplace_back(typeid(c));
    });
    bool     calledBack = false;
    SaveData inFile;
    // The slot is read back inside the callback, which shows what was on disk at that moment and
    // not merely after CallSaveGame returned.
    run.Game().CallSaveGame([&] {
        calledBack = true;
        inFile     = run.ReadSlot(0);
    });
    // The observer holds a reference to a local vector and would go on recording, so it is removed
    // as soon as the save is done.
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
    // Both armour slots are empty, which is saved as -1 and not left out of the list.
    EXPECT_EQ(inFile.armorID, (std::vector<int>{-1, -1}));
    EXPECT_EQ(inFile.homeIndex, 0);
    EXPECT_EQ(inFile.buildObjs.size(), 1u);
    EXPECT_FLOAT_EQ(inFile.time, run.Clock().curTime);
    EXPECT_EQ(inFile.bankLimitType, 2);
    EXPECT_EQ(inFile.totalCoin, 77);
    EXPECT_EQ(inFile.rubyRevivalCount, 1);
    EXPECT_EQ(GameMngr::BestDay(0), 1);
    // The best time is kept in whole seconds, so a run stopped at about 12 s gives 12.
    EXPECT_EQ(GameMngr::BestTime(0), 12);
    EXPECT_TRUE(run.Saw("run saved: day 1, slot 0"));
}

// Whichever manager's part fails, half-way through writing it: nothing of that save reaches the
// record or the file, not even what the managers before it wrote, and the rest of the save goes
// on. Every manager asked writes into the save's own copy of the record.
TEST(SaveGame, AManagerThatFailsLeavesNoPartOfTheSaveBehind) {
    RunFixture run;
    run.StartRun(0, 0);
    run.RunUntil(12.0f);
    // A good save comes first, so that there is a file and a record for the failed ones to leave
    // untouched.
    ASSERT_TRUE(run.Game().CallSaveGame());
    const std::string file   = run.temp.Get("VDSave0.txt");
    const SaveData    record = GameMngr::LevelSaveData();
    // The address, not the value, is kept. The observer compares it with what LevelSaveData()
    // refers to while a save is under way.
    const SaveData*   kept   = &SaveDataMngr::instance->SaveDataList[0];

    const std::vector<std::string> managers = {"MapMngr",   "WeatherMngr", "PlayerCtrl",  "NPCMngr",
                                               "Inventory", "BuildMngr",   "NaturalMngr", "TimeMngr",
                                               "UIMngr",    "GameMngr"};
    // Each manager takes one turn at failing, in the order of the list, and the run carries on
    // from round to round.
    for (std::size_t failing = 0; failing < managers.size(); ++failing) {
        SCOPED_TRACE(managers[failing] + " fails");
        // The run must differ from the kept save, or a leaked part would go unseen. The position,
        // one more item 83 and a second on the clock change in each round.
        run.Player().transform().SetPosition({5.0f + static_cast<float>(failing), 0.0f, 5.0f});
        Inventory::instance->AddItem(83);
        run.Run(1.0);
        std::vector<std::string> asked;
        int                      onTheRecord = 0;
        run.TheEngine().SetHookObserver([&](const engine::Component& c, engine::Hook hook) {
            if (hook != engine::Hook::Call) return;
            asked.push_back(engine::TypeNameOf(typeid(c)));
            // The comparison adds 1 when a manager is asked while LevelSaveData() still refers to
            // the stored record. The total has to stay 0.
            onTheRecord += &GameMngr::LevelSaveData() == kept;
            // The count matches at one call per round: with failing 0 it is the first manager
            // asked, with failing 9 the tenth. The managers asked later go through without a
            // throw.
            if (asked.size() == failing + 1) {
                // An HP of -1 is a mark that would spoil the comparison with the kept record, or
                // the file, if the half-written copy were taken over.
                GameMngr::LevelSaveData().hp = -1.0f; // part of it written, then the failure
                throw std::runtime_error("injected failure");
            }
        });
        // Earlier saves have sent scores too; after clearing, the single request expected below
        // belongs to this round.
        run.games->ClearRequests();
        bool calledBack = false;
        EXPECT_FALSE(run.Game().CallSaveGame([&] { calledBack = true; }));
        run.TheEngine().SetHookObserver({});
        EXPECT_EQ(asked, managers) << "the others are still asked";
        EXPECT_EQ(onTheRecord, 0);
        EXPECT_EQ(GameMngr::LevelSaveData(), record) << "the player's new place is not in it either";
        EXPECT_EQ(run.temp.Get("VDSave0.txt"), file);
        EXPECT_EQ(run.Events().back(), "save failed: slot 0");
        // The callback runs after a failed save as well, so a caller waiting for it is not left
        // hanging; the return value tells success from failure.
        EXPECT_TRUE(calledBack);
        EXPECT_GT(GameMngr::BestTime(0), 12) << "the records go on";
        EXPECT_EQ(run.games->Requests().size(), 1u) << "and the leaderboard";
    }
    ASSERT_TRUE(run.Game().CallSaveGame());
    const SaveData saved = run.ReadSlot(0);
    int            meat  = 0;
    // The amounts are summed over the slots, so the check does not depend on how the items were
    // stacked. One was added in each of ten rounds, which makes 10.
    for (const ItemData& item : saved.invenItems) meat += item.itemID == 83 ? item.value : 0;
    EXPECT_EQ(meat, 10) << "what was gained meanwhile is in the next save that succeeds";
    // The last round had failing at 9, so x is 5 + 9 = 14.
    EXPECT_EQ(saved.playerPos, (engine::Vector3{14.0f, 0.0f, 5.0f}));
}

TEST(SaveGame, ASavedRunComesBackWhole) {
    RunFixture run;
    run.StartRun(2, 3);
    run.Depopulate();
    run.RunUntil(100.0f);
    // Adding the item twice should fill one slot with an amount of 2, not two slots; the continued
    // run is checked for that.
    Inventory::instance->AddItem(83);
    Inventory::instance->AddItem(83);
    run.Game().UpdateCoinAmount(5);
    run.Player().transform().SetPosition({7.0f, 0.0f, 9.0f});
    run.Game().CallSaveGame();
    // The ground and the hunger are read right after the save with no frame in between, so they
    // equal what was written.
    const std::vector<engine::Vector3> blocks = run.Map().mapPositions;
    const float                        hunger = run.Player().hunger;

    run.Restart();
    // Character 0 is passed here although the run was saved with 3. The continued run has to take
    // the saved one.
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

// What the player placed is saved and stands again in the continued run: the shown structures
// with their HP (a removed one not), the box with its twelve slots, the home tent, the
// electricity they book, the saplings and the torches.
TEST(SaveGame, WhatThePlayerPlacedStandsAgainWithItsHP) {
    using engine::Vector3;
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    // Builds as a player would: take the item in hand, move the pivot, let frames pass, then
    // construct. Without the frames the cell check would still belong to the earlier place.
    const auto  place  = [&](int id, Vector3 pivot) {
        a.Hold(id);
        player.buildPivotTr->SetPosition(pivot);
        a.Frames(16); // the grid follows the pivot and checks its cell
        EXPECT_TRUE(player.ConstructBuilding()) << id;
    };
    // The pivots are at a height of 2.5, but the saved positions have y 0, so what is placed comes
    // down to the ground.
    place(45, {3.0f, 2.5f, 3.0f});   // tent
    place(60, {0.0f, 2.5f, 6.0f});   // wood wall, taken away below
    place(48, {-3.0f, 2.5f, 3.0f});  // storage box
    place(120, {3.0f, 2.5f, -3.0f}); // generator: 20 more electricity
    place(2, {6.0f, 2.5f, 0.0f});    // sapling
    place(90, {-6.0f, 2.5f, 0.0f});  // torch
    BuildMngr& build = *BuildMngr::instance;
    // Four of the six things are structures. The sapling and the torch are kept in pools of their
    // own and are saved in lists of their own.
    ASSERT_EQ(build.buildScriptPool.size(), 4u);
    BuildItem& tent = *build.buildScriptPool[0];
    // The tent stands at 400 HP, so the save must hold 400 - 38.5 = 361.5.
    tent.Hurt(38.5f);
    // With the wall gone the saved list closes up: the box is third in the pool but second in the
    // file, and the generator third.
    build.OffBuildObject(build.buildScriptPool[1]->buildIndex);
    VDSystem::Find()->homeSystem->ForceSetHome(tent.gameObject());
    a.run.Game().CallSaveGame();

    const SaveData saved = a.run.ReadSlot(0);
    EXPECT_EQ(saved.buildObjs, (std::vector<BuildData>{{45, {3.0f, 0.0f, 3.0f}, 361.5f},
                                                       {48, {-3.0f, 0.0f, 3.0f}, 600.0f},
                                                       {120, {3.0f, 0.0f, -3.0f}, 450.0f}}));
    ASSERT_EQ(saved.storageItemList.size(), 1u);
    EXPECT_EQ(saved.storageItemList[0].itemsData, std::vector<ItemData>(12)) << "twelve empty slots";
    EXPECT_EQ(saved.homeIndex, 0);
    // No altar was set, which is saved as -1.
    EXPECT_EQ(saved.altarIndex, -1);
    EXPECT_EQ(saved.plantObjs, (std::vector<BuildData>{{2, {6.0f, 0.0f, 0.0f}, 0.0f}}));
    EXPECT_EQ(saved.torchObjPos, (std::vector<Vector3>{{-6.0f, 0.0f, 0.0f}}));

    a.run.Restart();
    a.run.StartRun(0, 0, true);
    BuildMngr& again = *BuildMngr::instance;
    // The continued run builds from the saved list alone, so there are three structures and no gap
    // where the wall stood.
    ASSERT_EQ(again.buildScriptPool.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const BuildItem& structure = *again.buildScriptPool[i];
        EXPECT_TRUE(structure.gameObject().ActiveSelf());
        EXPECT_EQ(structure.item.itemID, saved.buildObjs[i].itemID);
        EXPECT_EQ(structure.transform().Position(), saved.buildObjs[i].pos);
        EXPECT_EQ(structure.hp, saved.buildObjs[i].hp);
    }
    // The generator adds 20, so 40 means the usual 20 plus one booking. A load that forgot it
    // would give 20, one that booked it twice 60.
    EXPECT_EQ(again.maxElec, 40.0f) << "the generator is booked again";
    const HomeSystem& home = *VDSystem::Find()->homeSystem;
    // The saved index 0 has to be turned back into the tent object that now stands, not the one
    // from before the restart.
    EXPECT_EQ(home.homeOBJ.Get(), &again.buildScriptPool[0]->gameObject());
    EXPECT_TRUE(home.homeFlag->ActiveSelf());
    ASSERT_TRUE(again.plantObjPool[0]->gameObject().ActiveSelf());
    // One sapling was saved, so the second pooled one has to stay hidden; the same holds for the
    // torches below.
    EXPECT_FALSE(again.plantObjPool[1]->gameObject().ActiveSelf());
    EXPECT_EQ(again.plantObjPool[0]->outputTreeID, 2);
    EXPECT_EQ(again.plantObjPool[0]->transform().Position(), (Vector3{6.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(again.torchObjPool[0]->ActiveSelf());
    EXPECT_FALSE(again.torchObjPool[1]->ActiveSelf());
    EXPECT_EQ(again.torchObjPool[0]->GetTransform().Position(), (Vector3{-6.0f, 0.0f, 0.0f}));

    // Saving the continued run again shows that loading filled everything the save reads. A part
    // that was only displayed but not taken over would be lost in this second file.
    a.run.Game().CallSaveGame();
    const SaveData resaved = a.run.ReadSlot(0);
    EXPECT_EQ(resaved.buildObjs, saved.buildObjs);
    EXPECT_EQ(resaved.storageItemList, saved.storageItemList);
    EXPECT_EQ(resaved.homeIndex, 0);
    EXPECT_EQ(resaved.plantObjs, saved.plantObjs);
    EXPECT_EQ(resaved.torchObjPos, saved.torchObjPos);
}

// A loaded purifier's water and box's contents are saved again as they stand, and a structure
// placed in a removed one's place brings none of them.
TEST(SaveGame, WhatALoadedStructureHoldsIsSavedAgainAndASuccessorStartsEmpty) {
    RunFixture   run;
    SaveData     slot = RunFixture::SavedRun(0);
    // The two lists run side by side, with one entry for each of the twelve slots. Item -1 with
    // amount 0 is an empty slot; the fourth then gets four of item 83.
    ItemDataList box(std::vector<std::array<int, 2>>(12, {-1, 0}), std::vector<std::array<float, 2>>(12));
    box.itemsData[3]     = ItemData(83, 4, 0.0f, -1.0f);
    // The purifier's contents travel in its own entry as the last two numbers, while the box's
    // contents are in the separate storage list.
    slot.buildObjs       = {BuildData(49, {2.0f, 0.0f, 2.0f}, 250.0f, 7, 4),
                            BuildData(48, {4.0f, 0.0f, 2.0f}, 300.0f)};
    slot.storageItemList = {box};
    run.PutSlot(0, slot);
    run.Restart();
    run.StartRun(0, 0, true);
    run.Game().CallSaveGame();
    SaveData saved = run.ReadSlot(0);
    EXPECT_EQ(saved.buildObjs, slot.buildObjs);
    EXPECT_EQ(saved.storageItemList, slot.storageItemList);

    BuildMngr& build = *BuildMngr::instance;
    // Removing the purifier frees the first place, and the new one takes it: it is saved at index
    // 0 again, with 600 HP instead of 250 and without the 7 and 4.
    build.OffBuildObject(0);
    build.OnBuildObject(VDSystem::Find()->database->ItemAt(49)->FreshCopy(), {6.0f, 0.0f, 2.0f});
    run.Game().CallSaveGame();
    saved = run.ReadSlot(0);
    ASSERT_EQ(saved.buildObjs.size(), 2u);
    EXPECT_EQ(saved.buildObjs[0], BuildData(49, {6.0f, 0.0f, 2.0f}, 600.0f))
        << "a new purifier: whole, and empty";
    EXPECT_EQ(saved.storageItemList, slot.storageItemList);
}

TEST(GameOver, WipesTheSlotAndRaisesTheBestDayAndTimeOnlyWhenBeaten) {
    // Times are stored with the fraction dropped and reported in thousandths of a second: 700.25
    // becomes 700 and is sent as 700000. In the third row 341.5 beats 341, so it counts as a
    // record although the stored number stays 341. In the last row 340.75 does not beat it and
    // nothing is sent.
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
        // The records are set before the run starts, so that the save and the game over below both
        // meet them.
        SecretPlayerPrefs::SetString("LevelDay0", std::to_string(r.bestDay));
        SecretPlayerPrefs::SetString("LevelTime0", std::to_string(r.bestTime));
        run.StartRun(0, 0);
        run.Game().CallSaveGame(); // a saved slot for the game over to wipe
        ASSERT_TRUE(run.ReadSlot(0).saved);
        run.Game().dayCount = r.day;
        run.Clock().curTime = r.time;
        // The save above may have sent a score of its own, so the list is cleared to leave only
        // what the game over reports.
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
        // LoadLevel 0 means that the next start is a new run. The fallback of -1 tells a written 0
        // from a value that is missing.
        EXPECT_EQ(engine::GetService<engine::SettingsStore>().GetInt("LoadLevel", -1), 0);
    }
}

TEST(GameOver, ASecondDeathOnlyWipesTheSlotAgain) {
    RunFixture run;
    run.StartRun(0, 0);
    // The second hit lands on a player who is already dead, with no time passing in between. The
    // window may be opened once only, while wiping the slot again does no harm.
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
    // 3.0 s is just short of the 3.1 s the window needs, and the further second takes the game
    // past it.
    run.Run(3.0);
    EXPECT_EQ(run.TheEngine().TimeScale(), 1.0f) << "the window is still coming in (3.1 s)";
    run.Run(1.0);
    EXPECT_EQ(run.TheEngine().TimeScale(), 0.0f);
    GameOverCtrl& window = *GameOverCtrl::instance;
    EXPECT_TRUE(window.CFBtnObj->ActiveSelf());
    EXPECT_EQ(window.CFAmountText->String(), "X 1");
    // The price climbs faster than the count: 4 at 1, 9 at 2 and 68 at 5.
    EXPECT_EQ(GameOverCtrl::RubyPrice(1), 4);
    EXPECT_EQ(GameOverCtrl::RubyPrice(2), 9);
    EXPECT_EQ(GameOverCtrl::RubyPrice(5), 68);
}

TEST(Revival, TheRevivedRunIsWhatTheSlotHolds) {
    RunFixture run;
    run.StartRun(0, 0);
    Kill(run);
    // Four seconds take the run past the 3.1 s of the window, so the game is frozen and the
    // revival has to set it going again.
    run.Run(4.0);
    run.Game().ShowAd_GameOver();
    EXPECT_FALSE(run.Game().isPlay) << "the host has not answered yet";
    // Asking for the ad changes nothing yet. The revival depends on the host's answer, which is
    // given here and followed by one frame before the result is checked.
    run.host->AnswerReward("RewardShowAdGameOver");
    run.Frame();
    EXPECT_TRUE(run.Game().isPlay);
    EXPECT_EQ(run.TheEngine().TimeScale(), 1.0f);
    // Forest starts with 3 free revivals, and this one uses up the first.
    EXPECT_EQ(run.Game().revivalAmount, 2);
    const SaveData slot = run.ReadSlot(0);
    EXPECT_TRUE(slot.saved) << "the slot wiped at game over holds the revived run";
    // 105 is 70 percent of the 150 HP this character starts with. A save made before the revival
    // would hold the HP of a dead player.
    EXPECT_FLOAT_EQ(slot.hp, 105.0f) << "saved after the revival, not with the dead player's gauges";
    EXPECT_EQ(slot.revivalAmount, 2);

    run.Restart();
    run.StartRun(0, 0, true);
    // Two seconds of play give a death carried over from the save the time to show itself.
    run.Run(2.0);
    EXPECT_TRUE(run.Player().isLive);
    EXPECT_FALSE(run.Player().startDying);
}

// A new run dies, asks for an ad and, before the host answers, is revived for Ruby.
void RevivedForRubyWhileAnAdWaits(RunFixture& run) {
    run.StartRun(0, 0);
    // The amount is set both in the stored settings and in the running game, so that the two agree
    // when the revival is paid. 50 is well above the 4 that RubyPrice(1) asks.
    SecretPlayerPrefs::SetString("RubyAmount", "50");
    run.Game().secretRuby.Set(50);
    Kill(run);
    run.Run(4.0);
    run.Game().ShowAd_GameOver(); // the host has not answered yet
    GameOverCtrl::instance->SetRubyRevivedButton();
    run.Game().CallRubyRevival(); // paid with Ruby meanwhile
}

TEST(Revival, AnAdRewardThatComesLateChangesNothing) {
    RunFixture run;
    RevivedForRubyWhileAnAdWaits(run);
    ASSERT_TRUE(run.Game().isPlay);
    // Both counts are taken after the Ruby revival, so any change from here on would come from the
    // late reward.
    const int revivals = run.Game().revivalAmount;
    const int saves    = run.Count("run saved");
    run.host->AnswerReward("RewardShowAdGameOver");
    run.Frame();
    EXPECT_EQ(run.Game().revivalAmount, revivals);
    EXPECT_EQ(run.Count("run saved"), saves);
    EXPECT_FLOAT_EQ(run.Player().hp, 105.0f);
}

// An ad asked for at the first game over, paid for with Ruby meanwhile, answers while the
// second game-over window is still coming in: the revival ends the reveal for good.
TEST(Revival, ARevivalWhileTheWindowComesInLeavesTheGameRunning) {
    RunFixture run;
    RevivedForRubyWhileAnAdWaits(run);
    ASSERT_TRUE(run.Game().isPlay);
    run.Run(6.0); // past the shield
    Kill(run);
    // One second is well inside the 3.1 s of the second window, so its reveal is still running
    // when the reward arrives.
    run.Run(1.0);
    ASSERT_FALSE(run.Game().isPlay);
    // This answers the request from the first game over. The player is dead again, so this time
    // the reward does revive.
    run.host->AnswerReward("RewardShowAdGameOver");
    run.Frame();
    ASSERT_TRUE(run.Game().isPlay);
    // Four more seconds outlast the reveal. Had it not been stopped, it would have frozen the game
    // by now.
    run.Run(4.0);
    EXPECT_EQ(run.TheEngine().TimeScale(), 1.0f) << "the reveal does not freeze the revived game";
    EXPECT_FALSE(GameOverCtrl::instance->buttonGroupObj->ActiveSelf());
    EXPECT_TRUE(run.Player().isLive);
}

TEST(Revival, ARewardAfterTheRunHasGoneReachesNothing) {
    RunFixture run;
    run.StartRun(0, 0);
    Kill(run);
    run.Run(4.0);
    run.Game().ShowAd_GameOver();
    // The run that asked for the ad is left before the host answers, so the answer finds no one
    // waiting.
    run.Game().RePlay();
    run.Run(4.0); // the fade, the loading scene, a new run
    ASSERT_EQ(engine::LoadedSceneIndices(), (std::vector<int>{4, 3}));
    run.host->AnswerReward("RewardShowAdGameOver");
    run.Frame();
    EXPECT_TRUE(run.Game().isPlay);
    EXPECT_EQ(run.Game().revivalAmount, 3) << "the new run keeps its revivals";
    // The bridge says no callback waits for the key; nothing else goes wrong.
    EXPECT_EQ(run.log.Count("[error]"), 1);
    EXPECT_TRUE(run.log.Contains("参数异常或未注册Action:RewardShowAdGameOver"));
}

TEST(LeavingTheRun, TheLobbyWithSaveWritesOnlyALiveRun) {
    for (const bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "after game over" : "while playing");
        RunFixture run;
        run.StartRun(0, 0);
        if (dead) {
            Kill(run);
            // The wait lets the game-over window freeze the game, so the time scale check below
            // proves that leaving sets it back to 1.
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
    // This save puts a run in the slot, so that its being unsaved later is the work of the game
    // over.
    run.Game().CallSaveGame();
    Kill(run);
    ASSERT_FALSE(run.ReadSlot(0).saved);
    bool calledBack = false;
    EXPECT_FALSE(run.Game().CallSaveGame([&] { calledBack = true; }));
    EXPECT_TRUE(calledBack);
    EXPECT_FALSE(run.ReadSlot(0).saved);
    // The one saved run is the one from before the death; the refused save must not be logged as
    // another.
    EXPECT_EQ(run.Count("run saved"), 1);
}

TEST(Records, TheLeaderboardScoreIsHeldWithinThirtyTwoBits) {
    RunFixture run;
    run.StartRun(0, 0);
    // The score is in thousandths, so 3,000,000 s would make 3,000,000,000. That is above the
    // largest 32-bit int and is held at 2147483647, while the best time in seconds fits and is
    // kept as it is.
    run.Clock().curTime = 3000000.0f; // 3 million seconds: a score of 3 billion
    run.games->ClearRequests();
    run.Game().CallSaveGame();
    EXPECT_EQ(GameMngr::BestTime(0), 3000000);
    EXPECT_EQ(run.games->Requests(), std::vector<std::string>{"score best_time_level_0 2147483647"});
}

} // namespace
} // namespace vorrowdun
