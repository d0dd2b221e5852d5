// The player's vitals: the dying state a fatal gauge starts, death and its cause, revival with
// its invulnerability, and the danger icons.
#include "game/core/player/GaugeBar.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/player/StatebarGauge.h"
#include "game/core/run/GameMngr.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "support/RunFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using testing::RunFixture;

int Notices(const RunFixture& run, int id) {
    return run.Count("notice " + std::to_string(id) + ":");
}

TEST(Vitals, AnEmptyGaugeHurtsEveryOneAndAHalfSecondsUntilDeath) {
    RunFixture run;
    run.StartRun(0, 0);
    run.AwaitWakeUp();
    Inventory::instance->AddItem(0);
    PlayerCtrl& player = run.Player();
    player.hunger      = 1.0f;
    player.DownHunger(3.0f);
    EXPECT_EQ(player.hunger, 0.0f);
    EXPECT_TRUE(player.startDying);
    EXPECT_EQ(Notices(run, 14), 1);
    EXPECT_FLOAT_EQ(player.hp, 150.0f - 10.5f) << "7 % of the maximum at once";
    run.Run(1.5);
    EXPECT_FLOAT_EQ(player.hp, 150.0f - 2 * 10.5f);
    player.DownHunger(3.0f);
    EXPECT_EQ(Notices(run, 14), 1) << "no second notice while dying";
    run.Run(18.0); // thirteen more steps leave 3 HP
    EXPECT_FLOAT_EQ(player.hp, 3.0f);
    EXPECT_TRUE(player.isLive);
    run.Run(1.5);
    EXPECT_FALSE(player.isLive);
    EXPECT_EQ(player.hp, 0.0f);
    EXPECT_EQ(run.Game().whyDie, WhyDie::hunger);
    EXPECT_FALSE(run.Game().isPlay);
    EXPECT_EQ(Inventory::instance->Items[0].itemID, -1) << "the action slots fall to the ground";
    ASSERT_EQ(DropItemMngr::instance->droppedItems.size(), 1u);
    EXPECT_TRUE(run.Saw("death from hunger"));
}

TEST(Vitals, DyingEndsOnceNoGaugeIsAtItsFatalEnd) {
    RunFixture run;
    run.StartRun(0, 0);
    PlayerCtrl& player = run.Player();
    player.water       = 0.5f;
    player.DownWater(1.0f);
    ASSERT_TRUE(player.startDying);
    player.hunger = 0.0f; // another gauge still fatal: dying goes on
    player.water  = 40.0f;
    player.CheckNgginghurt();
    EXPECT_TRUE(player.startDying);
    player.hunger = 40.0f;
    player.CheckNgginghurt();
    EXPECT_FALSE(player.startDying);
    const float hp = player.hp;
    run.Run(6.0);
    EXPECT_EQ(player.hp, hp) << "no dying step after the state ended";
}

TEST(Vitals, TheCauseOfDeathIsTheFirstFatalGaugePooFirst) {
    const struct {
        float  hunger, water, heat, poo;
        WhyDie why;
    } rows[] = {
        {0.0f, 50.0f, 50.0f, 150.0f, WhyDie::poo}, {0.0f, 0.0f, 50.0f, 20.0f, WhyDie::hunger},
        {50.0f, 0.0f, 0.0f, 20.0f, WhyDie::water}, {50.0f, 50.0f, -0.5f, 20.0f, WhyDie::heat},
        {50.0f, 50.0f, 50.0f, 20.0f, WhyDie::hp},
    };
    for (const auto& r : rows) {
        RunFixture run;
        run.StartRun(0, 0);
        PlayerCtrl& player = run.Player();
        player.hunger      = r.hunger;
        player.water       = r.water;
        player.heat        = r.heat;
        player.poo         = r.poo;
        player.Hurt(1000.0f, false);
        EXPECT_EQ(run.Game().whyDie, r.why) << static_cast<int>(r.why);
    }
}

TEST(Vitals, RevivalRestoresSeventyPercentAndShieldsForFiveSeconds) {
    RunFixture run;
    run.StartRun(0, 0);
    PlayerCtrl& player = run.Player();
    player.Hurt(1000.0f, false);
    run.Run(4.0); // the game-over window has come in and frozen the game
    run.Game().ContinuePlay();
    EXPECT_TRUE(player.isLive);
    EXPECT_EQ(player.PS, PlayerCtrl::PlayerState::Idle);
    EXPECT_FLOAT_EQ(player.hp, 105.0f);
    EXPECT_FLOAT_EQ(player.heat, 105.0f);
    EXPECT_FLOAT_EQ(player.hunger, 105.0f);
    EXPECT_FLOAT_EQ(player.water, 105.0f);
    EXPECT_FLOAT_EQ(player.poo, 20.0f) << "poo goes back to the start value";
    EXPECT_FLOAT_EQ(player.speed, 4.5f) << "one and a half times as fast while shielded";
    EXPECT_EQ(Notices(run, 22), 1);
    run.Run(4.75);
    player.Hurt(50.0f, true);
    EXPECT_FLOAT_EQ(player.hp, 105.0f);
    run.Run(0.5);
    EXPECT_FLOAT_EQ(player.speed, 3.0f);
    player.Hurt(50.0f, true);
    EXPECT_FLOAT_EQ(player.hp, 55.0f);
}

TEST(Vitals, ADangerIconShowsOnceBelowAFifthAndHidesAtRevival) {
    RunFixture run;
    run.StartRun(0, 0);
    PlayerCtrl&               player = run.Player();
    const engine::GameObject& icon   = *engine::FindComponent<StatebarGauge>()->GaugeBarList[0]->dangerIcon;
    player.Hurt(113.0f, false);
    EXPECT_FALSE(icon.ActiveSelf()) << "37 of 150 is above a fifth";
    player.Hurt(10.0f, false);
    EXPECT_TRUE(icon.ActiveSelf());
    player.Hurt(1000.0f, false);
    run.Run(4.0);
    run.Game().ContinuePlay();
    EXPECT_FALSE(icon.ActiveSelf());
}

TEST(Vitals, ALoadedRunSavedAtAFatalGaugeDiesAgainSlowly) {
    RunFixture run;
    SaveData   slot = RunFixture::SavedRun(0);
    slot.hunger     = 0.0f;
    run.PutSlot(0, slot);
    run.Restart();
    run.StartRun(0, 0, true);
    EXPECT_TRUE(run.Player().startDying);
    EXPECT_EQ(Notices(run, 14), 1);
    EXPECT_FLOAT_EQ(run.Player().hp, 139.5f);
}

} // namespace
} // namespace vorrowdun
