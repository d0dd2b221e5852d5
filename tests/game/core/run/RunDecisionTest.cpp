// A run is the level's saved one only when the lobby asked to continue and the slot holds a
// saved run; the stored level and character are read one checked way by every reader.
#include "engine/storage/SettingsStore.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

// Nearly every value differs from what a new run starts with, so a field that was not restored
// shows up: day 4 against 1, 1234 coins against 0, one revival against 3, beard day 9 against 6.
SaveData SavedForestRun() {
    SaveData r;
    r.saved            = true;
    r.levelIndex       = 0;
    r.time             = 1100.0f;
    r.dayCount         = 4;
    r.totalCoin        = 1234;
    r.growBeard        = true;
    r.nextGrowBeardDay = 9;
    // The test stores ActorIndex 1 in the settings, so 2 can only come from the slot.
    r.actorIndex       = 2;
    r.revivalAmount    = 1;
    r.rubyRevivalCount = 3;
    r.hp               = 80.0f;
    r.hunger           = 70.0f;
    r.heat             = 60.0f;
    r.water            = 50.0f;
    r.poo              = 40.0f;
    r.playerPos        = {3.0f, 0.0f, -4.0f};
    return r;
}

TEST(RunDecision, OnlyAContinueOfASavedSlotRestoresTheRun) {
    const struct {
        int  loadLevel;
        bool slotSaved;
        bool loaded;
    } rows[] = {
        {1, true, true},   // continue a saved run
        {1, false, false}, // the slot was wiped at game over
        {0, true, false},  // a new game over a saved slot
        {2, true, false},  // any other stored value is a new run
    };
    // The save is the same in each row apart from its saved flag, so the outcome rests on
    // LoadLevel and that flag alone. Row three has a saved slot with LoadLevel 0 and must still
    // start afresh.
    for (const auto& row : rows) {
        SCOPED_TRACE("LoadLevel " + std::to_string(row.loadLevel) +
                     (row.slotSaved ? ", saved" : ", unsaved"));
        testing::RunFixture run;
        SaveData            slot = SavedForestRun();
        slot.saved               = row.slotSaved;
        run.PutSlot(0, slot);
        // The slot is put in place before the restart, so that the restarted game is the one that
        // finds it. The settings follow, because EnterStoredRun goes by what they hold at that
        // moment.
        run.Restart();
        engine::SettingsStore& prefs = engine::GetService<engine::SettingsStore>();
        prefs.SetInt("BGLevel", 0);
        prefs.SetInt("ActorIndex", 1);
        prefs.SetInt("LoadLevel", row.loadLevel);
        run.EnterStoredRun();

        const GameMngr& game = run.Game();
        EXPECT_EQ(game.loadLevel, row.loaded);
        if (row.loaded) {
            EXPECT_EQ(game.dayCount, 4);
            EXPECT_EQ(game.secretCoin.GetInt(), 1234);
            EXPECT_EQ(game.actorIndex, 2) << "a continued run plays its own character";
            EXPECT_EQ(game.revivalAmount, 1);
            EXPECT_EQ(game.rubyRevivalCount, 3);
            EXPECT_TRUE(game.growBeard);
            EXPECT_EQ(game.nextGrowBeardDay, 9);
            EXPECT_FLOAT_EQ(run.Player().hp, 80.0f);
            EXPECT_FLOAT_EQ(run.Player().water, 50.0f);
            EXPECT_EQ(run.Player().transform().Position(), (engine::Vector3{3.0f, 0.0f, -4.0f}));
            // Only a lower bound is checked, since the clock may already have moved on from the
            // saved 1100 s.
            EXPECT_GE(run.Clock().curTime, 1100.0f);
        } else {
            EXPECT_EQ(game.dayCount, 1);
            EXPECT_EQ(game.secretCoin.GetInt(), 0);
            // With nothing restored, the character is the one from the settings and not the slot's
            // 2.
            EXPECT_EQ(game.actorIndex, 1);
            EXPECT_EQ(game.revivalAmount, 3) << "Forest's free revivals";
            EXPECT_EQ(game.rubyRevivalCount, 1);
            EXPECT_FALSE(game.growBeard);
            EXPECT_EQ(game.nextGrowBeardDay, 6);
            EXPECT_FLOAT_EQ(run.Player().hp, 120.0f) << "Cubic's start HP";
            EXPECT_LT(run.Clock().curTime, 1.0f);
        }
    }
}

TEST(RunDecision, AStoredLevelOutsideTheGameIsForestForEveryReaderAndTheClockRuns) {
    // The values are the neighbours of the valid range 0..4 on both sides, and one further out.
    for (const int stored : {-1, 5, 7}) {
        SCOPED_TRACE("BGLevel " + std::to_string(stored));
        testing::RunFixture run;
        engine::GetService<engine::SettingsStore>().SetInt("BGLevel", stored);
        engine::GetService<engine::SettingsStore>().SetInt("LoadLevel", 0);
        run.EnterStoredRun();
        run.Depopulate();
        EXPECT_EQ(engine::LoadedSceneIndices(), (std::vector<int>{4, 3}))
            << "the loading scene loads Forest's map";
        EXPECT_EQ(run.Game().levelIndex, 0);
        EXPECT_EQ(run.Balance().levelType, LevelType::Forest);
        EXPECT_EQ(run.Balance().dayTimeSec, 220);
        EXPECT_TRUE(run.log.Contains("\"BGLevel\" " + std::to_string(stored) + " is outside 0..4"));
        // Forest's day lasts 220 s. It is still day at 220.5 and night at 221, so the two checks
        // pin the change to within half a second and also prove that the clock advances.
        run.RunUntil(220.5f);
        EXPECT_FALSE(run.Game().isNight);
        run.RunUntil(221.0f);
        EXPECT_TRUE(run.Game().isNight) << "night falls at 221 s as on Forest";
        EXPECT_LT(run.Player().hunger, 150.0f) << "the gauges drain";
    }
}

TEST(RunDecision, AStoredCharacterOutsideTheGameIsTheFirst) {
    testing::RunFixture run;
    // The level is a valid one here, so the fallback under test is the character's alone: 9 lies
    // outside 0..3 and becomes 0, whose name is Cube.
    engine::GetService<engine::SettingsStore>().SetInt("BGLevel", 2);
    engine::GetService<engine::SettingsStore>().SetInt("ActorIndex", 9);
    run.EnterStoredRun();
    EXPECT_EQ(run.Game().actorIndex, 0);
    EXPECT_EQ(run.Player().actor.actorName, "Cube");
    EXPECT_TRUE(run.log.Contains("\"ActorIndex\" 9 is outside 0..3"));
}

} // namespace
} // namespace vorrowdun
