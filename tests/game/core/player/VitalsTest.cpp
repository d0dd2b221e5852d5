// The player's vitals: the dying state a fatal gauge starts, death and its cause, revival with
// its invulnerability, the danger icons, eating and drinking, regeneration, poison, the toilet
// and the hearthstone.
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/player/ArmorSystem.h"
#include "game/core/player/FaceBlinkUV.h"
#include "game/core/player/GaugeBar.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/player/StatebarGauge.h"
#include "game/core/run/GameMngr.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "support/Ground.h"
#include "support/RunFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using testing::RunFixture;

// The result is dereferenced unchecked, so the id has to exist, and the run has to be started
// first for the database to be found by its tag.
const Item& CatalogueItem(int id) {
    return *FindTagged<ItemDatabase>("ItemDatabase").ItemAt(id);
}

TEST(Vitals, AnEmptyGaugeHurtsEveryOneAndAHalfSecondsUntilDeath) {
    RunFixture run;
    run.StartAwake();
    // Something to lose: the item lets the end of the test see the action slots emptied onto the
    // ground.
    Inventory::instance->AddItem(0);
    PlayerCtrl& player = run.Player();
    // 1 - 3 stops at 0 rather than going to -2, and reaching 0 is what starts the dying state.
    player.hunger      = 1.0f;
    player.DownHunger(3.0f);
    EXPECT_EQ(player.hunger, 0.0f);
    EXPECT_TRUE(player.startDying);
    EXPECT_EQ(run.Notices(14), 1);
    EXPECT_FLOAT_EQ(player.hp, 150.0f - 10.5f) << "7 % of the maximum at once";
    run.Run(1.5);
    EXPECT_FLOAT_EQ(player.hp, 150.0f - 2 * 10.5f);
    // The gauge is at 0 already. Lowering it further must neither start a second dying state
    // beside the first nor repeat the notice.
    player.DownHunger(3.0f);
    EXPECT_EQ(run.Notices(14), 1) << "no second notice while dying";
    run.Run(18.0); // thirteen more steps leave 3 HP
    // 18 s hold twelve steps of 1.5 s. With the two before them 14 × 10.5 = 147 HP are gone, and
    // 150 - 147 = 3.
    EXPECT_FLOAT_EQ(player.hp, 3.0f);
    EXPECT_TRUE(player.isLive);
    run.Run(1.5);
    EXPECT_FALSE(player.isLive);
    // The last step takes 10.5 from 3, and the result is held at 0.
    EXPECT_EQ(player.hp, 0.0f);
    EXPECT_EQ(run.Game().whyDie, WhyDie::hunger);
    EXPECT_FALSE(run.Game().isPlay);
    // An itemID of -1 marks an empty slot.
    EXPECT_EQ(Inventory::instance->Items[0].itemID, -1) << "the action slots fall to the ground";
    EXPECT_EQ(testing::ShownGroundIds(), std::vector<int>{0});
    EXPECT_TRUE(run.Saw("death from hunger"));
}

TEST(Vitals, DyingEndsOnceNoGaugeIsAtItsFatalEnd) {
    RunFixture run;
    run.StartRun(0, 0);
    PlayerCtrl& player = run.Player();
    player.water       = 0.5f;
    player.DownWater(1.0f);
    ASSERT_TRUE(player.startDying);
    // Hunger is emptied before the water is refilled, so there is a fatal gauge at the moment of
    // the check.
    player.hunger = 0.0f; // another gauge still fatal: dying goes on
    player.water  = 40.0f;
    // Writing the fields does not end the state by itself. CheckNgginghurt looks at the gauges
    // again and ends it once none is fatal.
    player.CheckNgginghurt();
    EXPECT_TRUE(player.startDying);
    player.hunger = 40.0f;
    player.CheckNgginghurt();
    EXPECT_FALSE(player.startDying);
    const float hp = player.hp;
    // Four times the 1.5 s between steps, so a dying routine left running would show in the HP.
    run.Run(6.0);
    EXPECT_EQ(player.hp, hp) << "no dying step after the state ended";
}

TEST(Vitals, TheCauseOfDeathIsTheFirstFatalGaugePooFirst) {
    const struct {
        // Poo is fatal at its maximum, the other gauges at 0 or below. Where two are fatal, the
        // order decides: poo before hunger, hunger before water, water before heat. The HP are the
        // cause when no gauge is fatal.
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
        // The blow empties the HP in every row, so what varies is the gauges the cause is read
        // from.
        player.Hurt(1000.0f, false);
        EXPECT_EQ(run.Game().whyDie, r.why) << static_cast<int>(r.why);
    }
}

// Seventy percent of the character's start values, not of the maxima: a worn diamond chest's
// 300 HP do not count.
TEST(Vitals, RevivalRestoresSeventyPercentAndShieldsForFiveSeconds) {
    RunFixture run;
    run.StartRun(0, 0);
    PlayerCtrl& player = run.Player();
    // The chest raises the maximum from 150 to 450 HP, which sets the two ways of counting apart:
    // 70 % of the start value is 105, of the maximum it would be 315.
    FindTagged<ArmorSystem>("ArmorSystem").SetHideAmor(CatalogueItem(19), true);
    player.Hurt(1000.0f, false);
    run.Run(4.0); // the game-over window has come in and frozen the game
    run.Game().ContinuePlay();
    EXPECT_TRUE(player.isLive);
    EXPECT_EQ(player.PS, PlayerCtrl::PlayerState::Idle);
    EXPECT_FLOAT_EQ(player.hp_Max, 450.0f);
    // 0.7 × 150. The maximum above stays at 450, so the chest is still worn after the revival.
    EXPECT_FLOAT_EQ(player.hp, 105.0f);
    EXPECT_FLOAT_EQ(player.heat, 105.0f);
    EXPECT_FLOAT_EQ(player.hunger, 105.0f);
    EXPECT_FLOAT_EQ(player.water, 105.0f);
    EXPECT_FLOAT_EQ(player.poo, 20.0f) << "poo goes back to the start value";
    // The normal speed of 3 times 1.5; it returns to 3 when the shield ends.
    EXPECT_FLOAT_EQ(player.speed, 4.5f) << "one and a half times as fast while shielded";
    EXPECT_TRUE(player.IsRoutineRunning("UpdateState")) << "walking again";
    EXPECT_EQ(
        player.faceBlinkUV->gameObject().GetComponent<engine::Renderer>()->GetMaterial()->MainTextureOffset(),
        engine::Vector2{})
        << "eyes open";
    EXPECT_EQ(run.Notices(22), 1);
    // Still inside the 5 s, so the blow that follows takes nothing. The next half second passes
    // the end, and the same blow then takes its full 50.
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
    // Index 0 is the bar of the HP; other tests here use 1 for heat and 4 for poo.
    const engine::GameObject& icon   = *engine::FindComponent<StatebarGauge>()->GaugeBarList[0]->dangerIcon;
    // A fifth of 150 is 30. This leaves 37, just above it, and the next blow leaves 27.
    player.Hurt(113.0f, false);
    EXPECT_FALSE(icon.ActiveSelf()) << "37 of 150 is above a fifth";
    player.Hurt(10.0f, false);
    EXPECT_TRUE(icon.ActiveSelf());
    player.Hurt(1000.0f, false);
    // Time for the game-over window to come in before the run is continued.
    run.Run(4.0);
    run.Game().ContinuePlay();
    EXPECT_FALSE(icon.ActiveSelf());
}

TEST(Vitals, ALoadedRunSavedAtAFatalGaugeDiesAgainSlowly) {
    RunFixture run;
    SaveData   slot = RunFixture::SavedRun(0);
    slot.hunger     = 0.0f;
    // The slot is written before the restart, so that the restarted game finds it when the run is
    // loaded.
    run.PutSlot(0, slot);
    run.Restart();
    run.StartRun(0, 0, true);
    EXPECT_TRUE(run.Player().startDying);
    EXPECT_EQ(run.Notices(14), 1);
    // The first step of 10.5 falls at loading. The run begins in the dying state instead of ending
    // at once, which leaves time to eat.
    EXPECT_FLOAT_EQ(run.Player().hp, 139.5f);
}

TEST(Vitals, WarmingCapsTheHeatAndEndsTheColdsDyingState) {
    RunFixture                run;
    PlayerCtrl&               player = run.StartAwake();
    const engine::GameObject& icon   = *engine::FindComponent<StatebarGauge>()->GaugeBarList[1]->dangerIcon;
    // 0.5 - 1 is held at 0, so the 20 warmed up below is the whole gauge.
    player.heat                      = 0.5f;
    player.DownHeat(1.0f);
    ASSERT_TRUE(player.startDying);
    EXPECT_TRUE(icon.ActiveSelf());
    player.UpHeat(20.0f);
    // Warming checks the fatal gauges by itself; no separate call is needed to end the dying
    // state.
    EXPECT_FALSE(player.startDying) << "no gauge at its fatal end any more";
    EXPECT_TRUE(icon.ActiveSelf()) << "20 of 150 is below a fifth";
    // 20 + 200 is cut to the maximum of 150, which is above a fifth, so the icon goes as well.
    player.UpHeat(200.0f);
    EXPECT_EQ(player.heat, 150.0f);
    EXPECT_FALSE(icon.ActiveSelf());
}

// ---------------------------------------------------------------- food, drink, poison, toilet

// Each row on a fresh, awake Cube (maxima 150, start poo 20): the gauges after one meal or drink.
TEST(Vitals, EatingAndDrinkingAtTheGaugesMaxima) {
    const struct {
        const char*                      what;
        // The gauges before the act. The After fields below give the same gauges once it has run,
        // with the speed and the two states.
        float                            hunger, water, poo, hp;
        std::function<void(PlayerCtrl&)> act;
        float                            hungerAfter, waterAfter, pooAfter, hpAfter, speedAfter;
        bool                             regenerating, dying;
    } rows[] = {
        {"cooked meat overflowing with water full", 140.0f, 150.0f, 20.0f, 100.0f,
         [](PlayerCtrl& p) { p.EatFood(CatalogueItem(84)); }, 150.0f, 150.0f, 28.0f, 105.0f, 3.0f, true,
         false},
        {"raw meat with water not full", 140.0f, 149.0f, 20.0f, 150.0f,
         [](PlayerCtrl& p) { p.EatFood(CatalogueItem(83)); }, 150.0f, 149.0f, 27.0f, 130.0f, 1.2f, false,
         false},
        {"an apple's water fills the gauge first", 140.0f, 149.0f, 20.0f, 100.0f,
         [](PlayerCtrl& p) { p.EatFood(CatalogueItem(87)); }, 150.0f, 150.0f, 24.6f, 105.0f, 3.0f, true,
         false},
        {"dirty water", 150.0f, 100.0f, 20.0f, 150.0f, [](PlayerCtrl& p) { p.DrinkWater(CatalogueItem(92)); },
         150.0f, 115.0f, 23.0f, 140.0f, 1.2f, false, false},
        {"clean water over the top with hunger full", 150.0f, 145.0f, 20.0f, 100.0f,
         [](PlayerCtrl& p) { p.DrinkWater(15.0f); }, 150.0f, 150.0f, 23.0f, 105.0f, 3.0f, true, false},
        {"a water plant over a full gauge", 150.0f, 150.0f, 20.0f, 150.0f,
         [](PlayerCtrl& p) { p.PourWater(30.0f); }, 150.0f, 150.0f, 20.0f, 150.0f, 3.0f, false, false},
        {"a water plant adds no poo", 150.0f, 100.0f, 20.0f, 150.0f,
         [](PlayerCtrl& p) { p.PourWater(30.0f); }, 150.0f, 130.0f, 20.0f, 150.0f, 3.0f, false, false},
        {"a meal's poo fills the gauge", 100.0f, 150.0f, 148.0f, 150.0f,
         [](PlayerCtrl& p) { p.EatFood(CatalogueItem(86)); }, 130.0f, 150.0f, 150.0f, 139.5f, 3.0f, false,
         true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        RunFixture  run;
        PlayerCtrl& player = run.StartAwake();
        // Set after the start of the run, which would otherwise fill the gauges with the
        // character's own values.
        player.hunger      = r.hunger;
        player.water       = r.water;
        player.poo         = r.poo;
        player.hp          = r.hp;
        // No time passes before the checks, so they see just the immediate effects: the first
        // heal, the poison's damage and slowing, the first dying step.
        r.act(player);
        // A regeneration needs one gauge to overflow while the other is full: cooked meat at 140
        // hunger starts one with water at 150, while the raw meat at water 149 does not. The apple
        // adds its water first, so 149 has become 150 by the time its hunger overflows. Poured
        // water starts none, even over full gauges.
        EXPECT_FLOAT_EQ(player.hunger, r.hungerAfter);
        EXPECT_FLOAT_EQ(player.water, r.waterAfter);
        EXPECT_NEAR(player.poo, r.pooAfter, 1e-4f);
        // The other changes come from poison and dying: raw meat takes 20, dirty water 10, and the
        // meal that brings poo to 150 costs the first dying step, 150 - 10.5 = 139.5.
        EXPECT_FLOAT_EQ(player.hp, r.hpAfter) << "a regeneration heals 5 at once";
        // Poison cuts the speed to 0.4 of the normal 3, which is 1.2.
        EXPECT_FLOAT_EQ(player.speed, r.speedAfter);
        EXPECT_EQ(player.recovering, r.regenerating);
        EXPECT_EQ(run.Notices(13), r.regenerating ? 1 : 0);
        EXPECT_EQ(player.startDying, r.dying);
    }
}

TEST(Vitals, ARegenerationHealsSixTimesThreeSecondsApartAndNoSecondStartsMeanwhile) {
    RunFixture  run;
    PlayerCtrl& player = run.StartAwake();
    // Low enough that six heals of 5 end at 130, well below the maximum of 150 that would cut them
    // off.
    player.hp          = 100.0f;
    player.hunger      = 140.0f;
    player.EatFood(CatalogueItem(84));
    // Paired with the times below: heals fall at 0, 3, 6, 9, 12 and 15 s. The entries at 2.75, 5
    // and 17.75 s show that nothing is added in between.
    const float  expected[] = {105.0f, 105.0f, 110.0f, 110.0f, 115.0f, 120.0f, 125.0f, 130.0f, 130.0f};
    const double at[]       = {0.0, 2.75, 3.0, 5.0, 6.0, 9.0, 12.0, 15.0, 17.75};
    double       now        = 0.0;
    for (std::size_t i = 0; i < std::size(at); ++i) {
        // The times are absolute, so just the step from the last one is run.
        run.Run(at[i] - now);
        now = at[i];
        // The exact comparison is sound, because the value comes from the same literal in the
        // table and is not computed.
        if (at[i] == 5.0) {
            player.hunger = 140.0f;
            player.EatFood(CatalogueItem(84)); // overflows again: no second regeneration
        }
        EXPECT_FLOAT_EQ(player.hp, expected[i]) << "at " << at[i] << " s";
    }
    // The last heal came at 15 s, but the state holds for another 3 s. During that time a new
    // overflow would still be ignored.
    EXPECT_TRUE(player.recovering);
    run.Run(0.25);
    EXPECT_FALSE(player.recovering) << "over after 18 s";
    EXPECT_EQ(run.Notices(13), 1);
}

// The meal's poison kills; its hunger still overflows with water full, but a dead player starts
// no regeneration and regains nothing.
TEST(Vitals, AFatalPoisonousMealLeavesTheDeadPlayerAtZero) {
    RunFixture  run;
    PlayerCtrl& player = run.StartAwake();
    // Fewer HP than the 20 a raw meat's poison takes, so the meal itself kills.
    player.hp          = 15.0f;
    player.hunger      = 149.0f;
    player.EatFood(CatalogueItem(83));
    EXPECT_FALSE(player.isLive);
    EXPECT_EQ(player.hp, 0.0f);
    EXPECT_EQ(player.hunger, 150.0f);
    EXPECT_FALSE(player.recovering);
    EXPECT_EQ(run.Notices(13), 0);
    EXPECT_EQ(run.Game().whyDie, WhyDie::hp);
    // Poison and regeneration belong to the same meal, yet one death is logged and no notice 13 is
    // given.
    EXPECT_EQ(run.Count("death from"), 1);
    player.Heal(50.0f);
    EXPECT_EQ(player.hp, 0.0f) << "the healing tower heals no corpse either";
    // Longer than the 3 s between heals, so a regeneration started by the meal would have raised
    // the HP by now.
    run.Run(4.0);
    EXPECT_EQ(player.hp, 0.0f);
    // A blow on the corpse (a meteor, a projectile) dies again; the run is over once only.
    player.Hurt(10.0f, true);
    EXPECT_EQ(player.hp, 0.0f);
    // Every blow on a corpse runs through the death again, including the log line and the wiping
    // of the slot. Ending the run is guarded and happens once.
    EXPECT_EQ(run.Count("death from"), 2);
    EXPECT_EQ(run.Count("game over on day"), 1);
    EXPECT_EQ(run.Count("slot 0 wiped"), 2);
}

TEST(Vitals, PoisonSlowsForTenSecondsFromTheLastDose) {
    RunFixture          run;
    PlayerCtrl&         player = run.StartAwake();
    const engine::Color normal = player.originColor;
    // The playing speed of the named animation, read at the time of the call.
    const auto          state  = [&](const char* name) { return player.animation->State(name)->Speed(); };
    // Both materials have to match, so a tint on the body alone or the face alone fails.
    const auto          tinted = [&](engine::Color c) {
        return player.pcMaterial[0]->GetColor() == c && player.pcMaterial[1]->GetColor() == c;
    };
    player.EatFood(CatalogueItem(83));
    EXPECT_FLOAT_EQ(player.speed, 1.2f);
    EXPECT_FLOAT_EQ(state("Attack"), 0.4f);
    EXPECT_FLOAT_EQ(state("Walk"), 0.4f);
    EXPECT_TRUE(tinted(player.poisonColor)) << "body and face";
    run.Run(6.0);
    player.EatFood(CatalogueItem(83));
    // This is 15.75 s after the first dose. Had the second one not restarted the time, the poison
    // would have ended at 10 s.
    run.Run(9.75);
    EXPECT_TRUE(player.takePoison) << "still slowed 9.75 s after the second dose";
    // Still 3 × 0.4: a second dose does not slow the already slowed speed again to 0.48.
    EXPECT_FLOAT_EQ(player.speed, 1.2f);
    run.Run(0.25);
    EXPECT_FALSE(player.takePoison);
    // Back to the exact starting values, which would not hold if the second dose had stored the
    // slowed speed as the normal one.
    EXPECT_FLOAT_EQ(player.speed, 3.0f);
    EXPECT_FLOAT_EQ(state("Attack"), 1.0f);
    EXPECT_FLOAT_EQ(state("Walk"), 1.0f);
    EXPECT_TRUE(tinted(normal));
}

// A toilet on the level's ground, with the child its haze shows at.
engine::GameObject& Toilet(engine::Vector3 at) {
    engine::GameObject& toilet = engine::CreateObject("Toilet");
    toilet.GetTransform().SetPosition(at);
    // The visit looks for this child; without it the gauge is not emptied.
    engine::CreateObject("HazePoint", &toilet.GetTransform());
    return toilet;
}

int PooItems() {
    int n = 0;
    // Items stack, so the counts are added up over the slots instead of counting slots.
    for (const Item& slot : Inventory::instance->Items) n += slot.itemID == 108 ? slot.itemValue : 0;
    return n;
}

// A character whose poo gauge holds 100: the gauge empties a fifth every half second.
TEST(Toilet, AVisitEmptiesTheGaugeIntoPooItemsWhileThePlayerHidesBesideIt) {
    RunFixture          run;
    PlayerCtrl&         player = run.StartAwake();
    engine::GameObject& toilet = Toilet({10.0f, 0.0f, 10.0f});
    // With a maximum of 100 a fifth is 20, which keeps the steps below easy to follow.
    player.poo_Max             = 100.0f;
    player.poo                 = 93.0f;
    player.UpPoo(2.0f); // above 90 %: the icon shows
    const engine::GameObject& icon = *engine::FindComponent<StatebarGauge>()->GaugeBarList[4]->dangerIcon;
    ASSERT_TRUE(icon.ActiveSelf());
    // Just this child is hidden during the visit; the player object itself stays active.
    engine::GameObject& model = player.transform().GetChild(0)->gameObject();

    player.GoToRestroom(toilet);
    // The first fifth goes at the press: 95 - 20 = 75.
    EXPECT_FLOAT_EQ(player.poo, 75.0f);
    EXPECT_FALSE(model.ActiveSelf());
    EXPECT_TRUE(player.dontMove);
    EXPECT_EQ(player.transform().Position(), (engine::Vector3{10.0f, 0.0f, 11.0f})) << "the first dirt cell";
    ASSERT_TRUE(player.pooEffectObj);
    // Kept as a reference to the object itself, so the later checks look at this haze whatever the
    // player's own reference does.
    const engine::GameObject& haze = *player.pooEffectObj;
    run.Run(0.25);
    // A visit is running, so this press is ignored. A second routine would empty the gauge twice
    // as fast and give the items twice.
    player.GoToRestroom(toilet); // a second press during the visit
    const float poo[] = {55.0f, 35.0f, 15.0f, 0.0f};
    // The gauge steps at 0.5, 1, 1.5 and 2 s. With the quarter second already run, the checks fall
    // at 0.75, 1.25, 1.75 and 2.25 s, midway between steps. The last step takes 15 down to 0, not
    // to -5.
    for (float left : poo) {
        run.Run(0.25);
        run.Run(0.25);
        EXPECT_FLOAT_EQ(player.poo, left);
    }
    // 95 / 20 is 4.75, cut down to 4. The amount is taken from the gauge as it stood at the press,
    // not from what is left at the end.
    EXPECT_EQ(PooItems(), 4) << "95 whole poo at the start, given once";
    EXPECT_TRUE(icon.ActiveSelf()) << "the icon goes only at the end of the visit";
    // Now at 2.75 s, with the gauge empty but the 3 s of hiding not yet over.
    run.Run(0.5);
    EXPECT_FALSE(model.ActiveSelf());
    run.Run(0.25); // 3 s
    EXPECT_TRUE(model.ActiveSelf());
    EXPECT_FALSE(player.dontMove);
    // The toilet lies towards -z, so Forward points at it and the player, who looks along the
    // reverse of Forward, steps out with its back to it.
    EXPECT_NEAR((player.transform().Forward() - engine::Vector3{0.0f, 0.0f, -1.0f}).Magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(haze.ActiveSelf());
    // 3.75 s after the press, and 1.75 s after the gauge ran empty at 2 s.
    run.Run(0.75);
    EXPECT_TRUE(haze.ActiveSelf());
    run.Run(0.25); // 4 s: 2 s after the items
    EXPECT_FALSE(haze.ActiveSelf());
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_EQ(PooItems(), 4);
    player.GoToRestroom(toilet);
    EXPECT_FALSE(model.ActiveSelf()) << "a new visit once the last one is over";
}

TEST(Toilet, OnePooItemForEveryTwentyWholePooAndTheHazeTwoSecondsAfterTheGaugeIsEmpty) {
    const struct {
        float  poo;
        int    items;
        // A fifth of 20 goes at the press and every half second after it. From 99.9 the fifth step
        // empties the gauge at 2 s, so the haze goes at 4 s. From 40 the second does so at 0.5 s,
        // which gives 2.5 s. From 19.9 or 0 it is empty at the press.
        double hazeGone; // seconds after the press
    } rows[] = {{99.9f, 4, 4.0}, {40.0f, 2, 2.5}, {19.9f, 0, 2.0}, {0.0f, 0, 2.0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.poo);
        RunFixture  run;
        PlayerCtrl& player = run.StartAwake();
        player.poo_Max     = 100.0f;
        player.poo         = r.poo;
        player.GoToRestroom(Toilet({10.0f, 0.0f, 10.0f}));
        // Even an empty gauge raises a haze.
        ASSERT_TRUE(player.pooEffectObj);
        const engine::GameObject& haze = *player.pooEffectObj;
        // Stops a quarter second before the haze is due to go, so it is seen on both sides of that
        // moment.
        run.Run(r.hazeGone - 0.25);
        EXPECT_EQ(player.poo, 0.0f);
        // The part below a full 20 is lost: 99.9 gives 4 and 19.9 gives none.
        EXPECT_EQ(PooItems(), r.items);
        EXPECT_TRUE(haze.ActiveSelf());
        run.Run(0.25);
        EXPECT_FALSE(haze.ActiveSelf());
    }
}

// A toilet without the child its haze shows at is no toilet for the gauge: that step ends, the
// player still hides beside it for 3 s.
TEST(Toilet, AToiletWithoutItsHazePointLeavesTheGaugeAsItWas) {
    RunFixture          run;
    PlayerCtrl&         player = run.StartAwake();
    engine::GameObject& bare   = engine::CreateObject("Toilet");
    bare.GetTransform().SetPosition({10.0f, 0.0f, 10.0f});
    // Above a fifth of the maximum, so even a single emptying step would show in the value.
    player.poo = 80.0f;
    player.GoToRestroom(bare);
    EXPECT_FALSE(player.pooEffectObj);
    EXPECT_TRUE(player.dontMove);
    // The hiding does not depend on the haze or the gauge, so the player is released after the
    // usual 3 s.
    run.Run(3.0);
    EXPECT_FALSE(player.dontMove);
    EXPECT_EQ(player.poo, 80.0f);
    EXPECT_EQ(PooItems(), 0);
}

// The home tent at (10, 0, 10) on the level's ground.
TEST(Hearthstone, TheFirstDirtCellBesideTheHomeElseHalfAUnitAlongZ) {
    const struct {
        const char*     what;
        engine::Vector3 home;
        bool            waterNorth; // a pool over the first cell
        // The cell one unit along +z is tried first, then the one diagonal to it. Where no cell
        // has dirt, the player lands 0.5 from the home along z.
        engine::Vector3 arrives;
    } rows[] = {
        {"dirt all round", {10.0f, 0.0f, 10.0f}, false, {10.0f, 0.0f, 11.0f}},
        {"water on the first cell", {10.0f, 0.0f, 10.0f}, true, {11.0f, 0.0f, 11.0f}},
        {"no ground at all", {500.0f, 0.0f, 500.0f}, false, {500.0f, 0.0f, 500.5f}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        RunFixture            run;
        PlayerCtrl&           player = run.StartAwake();
        const engine::Vector3 before = player.transform().Position();
        // Called before a home is set, to show that a failed call returns false and leaves the
        // player where it was.
        EXPECT_FALSE(player.GoHome()) << "no home yet";
        EXPECT_EQ(player.transform().Position(), before);
        if (r.waterNorth) {
            engine::GameObject& pool = engine::CreateObject("Pool");
            pool.SetTag("WATER");
            pool.SetLayer(12);
            // Centred on the first cell, one unit along +z from the home. The box is small enough
            // to keep the point (11, 0, 11) clear for the second try.
            pool.GetTransform().SetPosition({r.home.x, 0.0f, r.home.z + 1.0f});
            pool.AddComponent<engine::Collider>(engine::BoxShape({0.8f, 1.0f, 0.8f}));
        }
        engine::GameObject& tent = engine::CreateObject("Tent");
        tent.GetTransform().SetPosition(r.home);
        // The home is set directly, without building the tent. The home system sits on the windows
        // manager's own object.
        UIMngr::instance->gameObject().GetComponent<HomeSystem>()->ForceSetHome(tent);
        // Succeeds in all three rows, even without ground, because there is a fallback place.
        EXPECT_TRUE(player.GoHome());
        EXPECT_EQ(player.transform().Position(), r.arrives);
    }
}

} // namespace
} // namespace vorrowdun
