// Natural objects in a run: what a felled one drops by its kind, a cactus's water, the hit flash,
// blows from creatures, the faction flag, the billboard's ad and white ants on planted trees.
#include "game/world/naturals/NaturalObject.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/ObjectPool.h"
#include "game/core/player/FaceBlinkUV.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/data/NaturalDatabase.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/DroppedCoin.h"
#include "game/inventory/DroppedItem.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/world/naturals/NaturalMngr.h"
#include "support/Ground.h"
#include "support/Naturals.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::Naturals;
using testing::RunFixture;

// The tests here strike natural objects inside a real run and read what the blow left behind: the
// object's active state, the items and coins on the ground, the player's water, notices and log
// lines. Each test, or each row where the state must start afresh, builds its own RunFixture and
// starts a run before it touches the shared managers and databases. Objects come from Place, from
// the planting call or from the manager's pools. ClearGround goes before a blow, so that Dropped
// lists only what that blow threw. Scripted random values are queued just ahead of the call that
// draws them, because they are taken in order.
constexpr int kForest = 0, kDesert = 1;

// Items and coin piles lying on the ground go back to their pools.
void ClearGround() {
    // A pool entry may be empty, hence the test before each use. Only the active flag changes, and
    // it is also what CoinPiles goes by.
    for (const auto& item : DropItemMngr::instance->dropItemScriptPool)
        if (item) item->gameObject().SetActive(false);
    for (const auto& pile : DropItemMngr::instance->dropCoinScriptPool)
        if (pile) pile->gameObject().SetActive(false);
}

// The ids of what lies on the ground, in the order thrown since the last ClearGround.
std::vector<int> Dropped() {
    return testing::ShownGroundIds();
}

// The amounts on the shown coin piles, in pool order. Hidden piles are skipped, so the list is
// empty after ClearGround until a new pile is thrown.
std::vector<int> CoinPiles() {
    std::vector<int> amounts;
    for (const auto& pile : DropItemMngr::instance->dropCoinScriptPool)
        if (pile && pile->gameObject().ActiveSelf()) amounts.push_back(pile->coinAmount);
    return amounts;
}

// Read from the database, so that the tests follow the table when the HP of a kind changes there.
float MaxHp(int id) {
    return NaturalDatabase::instance->NaturalAt(id).maxHp;
}

// A new object of natural `id` at `at`, past its first frame.
NaturalObject& Place(RunFixture& run, int id, Vector3 at) {
    NaturalObject& natural = testing::PlaceNatural(id, at);
    run.Frame();
    return natural;
}

// The ground block under `point`, seen by a ray that passes whatever stands there.
engine::GameObject* BlockUnder(Vector3 point) {
    // The ray starts 5 above the ground and is 6 long, so it ends at y = -1, deep enough for the
    // ground blocks. It looks at layer 10 alone; otherwise the object standing on the block would
    // be hit first.
    const std::optional<engine::RayHit> hit =
        engine::CastRay({point.x, 5.0f, point.z}, Vector3::Down(), 6.0f, engine::LayerBit(10));
    // Null covers both a ray that hits nothing and a hit on something of that layer that is not
    // tagged DIRT.
    return hit && hit->tag == "DIRT" ? hit->object : nullptr;
}

// Each row fells one object in two blows: the first leaves it 1 HP, the second takes exactly that
// 1, so the edge at 0 HP is tested too. The order in `drops` matters: for the big tree a draw of
// 49 puts the sapling, item 0, after the four items 5, and a draw of 50 leaves just the four.
TEST(NaturalObjects, AFelledObjectDropsItsRowsItemsAndATreeBelowFiveItsSaplingOnHalfTheDraws) {
    const struct {
        int              id;
        int              saplingDraw; // the draw of 0..100 a tree below 5 makes; -1: none drawn
        std::vector<int> drops;
    } rows[] = {
        {0, 49, {5, 5, 5, 5, 0}},        // big tree, the sapling on a draw under 50
        {0, 50, {5, 5, 5, 5}},           // and none from 50
        {4, 0, {5, 5, 5, 5, 87, 87, 4}}, // apple tree
        {6, -1, {5, 5}},                 // small tree: no sapling of its own
        {28, -1, {100}},                 // a flower
        {12, -1, {6, 6, 6, 6}},          // stone
        {18, -1, {12, 12, 12, 12}},      // diamond
        {20, -1, {14, 14, 14, 14}},      // meteor rock
    };
    RunFixture run;
    run.StartRun(kForest, 0);
    float x = 60.0f;
    for (const auto& r : rows) {
        // x grows before it is used, so the first row stands at 62 and the eighth at 76, and no
        // two rows share a spot within the one run.
        NaturalObject& natural = Place(run, r.id, {x += 2.0f, 0.0f, 60.0f});
        EXPECT_EQ(natural.hp, MaxHp(r.id));
        // Without this the items of the row before would still be shown and would count for this
        // row.
        ClearGround();
        natural.Hurt(MaxHp(r.id) - 1.0f);
        EXPECT_TRUE(natural.gameObject().ActiveSelf()) << r.id << " stands at 1 HP";
        // Queued after Place and the first blow, so that the felling blow is the one that draws
        // it. Rows marked -1 queue nothing, as their kinds make no sapling draw.
        if (r.saplingDraw >= 0) engine::Random::ScriptInts({r.saplingDraw});
        natural.Hurt(1.0f); // exactly what is left
        EXPECT_FALSE(natural.gameObject().ActiveSelf()) << r.id;
        EXPECT_EQ(Dropped(), r.drops) << r.id << " with draw " << r.saplingDraw;
        natural.Hurt(100.0f);
        EXPECT_EQ(Dropped(), r.drops) << r.id << ": a hidden object drops nothing more";
    }
    EXPECT_TRUE(run.Saw("felled natural 18"));
}

// A cactus pays in water instead of items, and only when the player fells it: from 10, cactus 10
// brings the player to 15 and cactus 11 to 12. The water is set before Place runs its frame, so
// the exact comparison also requires that this frame takes none of it.
TEST(NaturalObjects, ACactusPoursItsWaterOnThePlayerAndDropsNothing) {
    RunFixture run;
    run.StartRun(kDesert, 0);
    PlayerCtrl& player = run.Player();
    for (const auto& [id, water] : {std::pair{10, 5.0f}, {11, 2.0f}}) {
        player.water          = 10.0f;
        NaturalObject& cactus = Place(run, id, {50.0f, 0.0f, 50.0f + static_cast<float>(id)});
        ClearGround();
        cactus.Hurt(1000.0f);
        EXPECT_FALSE(cactus.gameObject().ActiveSelf());
        EXPECT_EQ(player.water, 10.0f + water) << "cactus " << id;
        EXPECT_TRUE(Dropped().empty());
    }
    // A zombie's blow gives nothing.
    player.water          = 10.0f;
    NaturalObject& cactus = Place(run, 10, {50.0f, 0.0f, 40.0f});
    // HurtFromNPC returns true while the object still stands after the blow and false for the blow
    // that fells it. Two blows of 100 show both answers.
    EXPECT_TRUE(cactus.HurtFromNPC(100.0f));
    EXPECT_FALSE(cactus.HurtFromNPC(100.0f));
    EXPECT_FALSE(cactus.gameObject().ActiveSelf());
    EXPECT_EQ(player.water, 10.0f);
}

// The flash lasts 0.15 s. Steps of 1/64 s add up exactly in binary: after 8 steps, 0.125 s, the
// bright material must still be on, and after 4 more, 0.1875 s, the normal one must be back.
TEST(NaturalObjects, AHitFlashesTheModelForAMomentAndHidingEndsTheFlash) {
    RunFixture run;
    run.StartRun(kForest, 0);
    NaturalObject&                          tree   = Place(run, 0, {60.0f, 0.0f, 60.0f});
    // Kept from before the blow, so that the later checks compare the very same material object.
    const std::shared_ptr<engine::Material> normal = tree.meshRender->GetMaterial();
    tree.Hurt(10.0f);
    EXPECT_EQ(tree.meshRender->GetMaterial(), Naturals().naturalBrightMTL);
    run.Run(0.125, 1.0 / 64.0);
    EXPECT_EQ(tree.meshRender->GetMaterial(), Naturals().naturalBrightMTL);
    run.Run(0.0625, 1.0 / 64.0);
    EXPECT_EQ(tree.meshRender->GetMaterial(), normal) << "0.15 s";
    tree.Hurt(10.0f);
    // No time passes between this blow and the hiding, so hiding itself has to put the normal
    // material back. Otherwise a pooled object could come back bright.
    tree.gameObject().SetActive(false);
    EXPECT_EQ(tree.meshRender->GetMaterial(), normal);
    tree.gameObject().SetActive(true);
    EXPECT_EQ(tree.hp, MaxHp(0)) << "shown again with full HP";
}

// The creature's blow takes another path than Hurt: it gives no items, but it must still take the
// tree off the planted list, or the save and the white ants would go on counting it.
TEST(NaturalObjects, ABlowFromACreatureHidesAPlantedTreeWithoutDropsAndItLeavesThePlantedList) {
    RunFixture run;
    run.StartRun(kForest, 0);
    Naturals().OnTreeObject(0, {61.0f, 0.0f, 61.0f});
    // A reference to the object and not to the list's entry, because the entry goes away when the
    // tree is felled.
    NaturalObject& tree = *Naturals().userCreatedTreePool.back();
    run.Frame();
    EXPECT_TRUE(tree.userCreated);
    ClearGround();
    // All but 1 HP, so the tree stands and the answer is true; the next blow of 1 fells it.
    EXPECT_TRUE(tree.HurtFromNPC(MaxHp(0) - 1.0f));
    EXPECT_FALSE(tree.HurtFromNPC(1.0f));
    EXPECT_FALSE(tree.gameObject().ActiveSelf());
    EXPECT_TRUE(Dropped().empty()) << "no wood and no sapling";
    EXPECT_TRUE(Naturals().userCreatedTreePool.empty());
    // Planted again in its place, the same pooled tree comes back, planted.
    Naturals().OnTreeObject(0, {61.0f, 0.0f, 61.0f});
    // The address is compared to show that the pooled object is used again and no second one is
    // made. It must then have full HP and be marked as planted once more.
    EXPECT_EQ(Naturals().userCreatedTreePool.back().Get(), &tree);
    EXPECT_TRUE(tree.userCreated);
    EXPECT_EQ(tree.hp, MaxHp(0));
}

// The flag's kind is drawn when the run starts, so the test accepts ids 39 to 41 and takes the
// expected HP and items from whichever kind stands.
TEST(NaturalObjects, TheFactionFlagDropsItsItemsOnceAndNeverReturns) {
    RunFixture run;
    run.StartRun(kForest, 0);
    ASSERT_TRUE(Naturals().factionFlagObj);
    engine::GameObject& obj  = *Naturals().factionFlagObj;
    NaturalObject&      flag = *obj.GetComponent<NaturalObject>();
    ASSERT_TRUE(obj.ActiveSelf());
    ASSERT_GE(flag.naturalID, 39);
    ASSERT_LE(flag.naturalID, 41);
    EXPECT_EQ(flag.hp, MaxHp(flag.naturalID));
    ClearGround();
    flag.Hurt(100.0f);
    EXPECT_TRUE(obj.ActiveSelf());
    EXPECT_TRUE(Dropped().empty());
    flag.Hurt(10000.0f);
    EXPECT_FALSE(obj.ActiveSelf());
    EXPECT_EQ(Dropped(), NaturalDatabase::instance->NaturalAt(flag.naturalID).dropItems);
    // Switching off a flag that is already down must not throw its items a second time, so the
    // list stays the same.
    Naturals().OffFactionFlagObject();
    EXPECT_EQ(Dropped(), NaturalDatabase::instance->NaturalAt(flag.naturalID).dropItems);
    // The save has to record the loss, or the next load would put the flag up again.
    run.Game().CallSaveGame();
    EXPECT_FALSE(run.ReadSlot(kForest).isFactionFlag);
}

// Where a billboard stands again: far from the player, by its ground block.
void ExpectFarAndWhole(RunFixture& run, NaturalObject& billboard) {
    // A failed ASSERT leaves only this helper, not the test that called it. The distance is taken
    // from the centre of the block below, as the search for a far place does it, and must be above
    // 10, not equal to it.
    ASSERT_TRUE(billboard.gameObject().ActiveSelf());
    EXPECT_EQ(billboard.hp, MaxHp(NaturalMngr::kBillboardID));
    engine::GameObject* block = BlockUnder(billboard.transform().Position());
    ASSERT_NE(block, nullptr);
    EXPECT_GT(engine::Distance(block->GetTransform().Position(), run.Player().transform().Position()), 10.0f);
}

// Delivered and RewardGranted both carry ad 1, so that the two answers speak of the same ad.
// `success` stays false unless the caller sets it.
engine::AdEvent AdAnswer(engine::AdEvent::Kind kind, bool success = false) {
    engine::AdEvent e;
    e.kind    = kind;
    e.zoneId  = "vorrowdun-rewarded-zone";
    e.ad      = kind == engine::AdEvent::Kind::RequestFailed ? 0 : 1; // a failed request has no ad
    e.success = success;
    return e;
}

// A blow of 899 breaks the billboard but stays below the 900 that skips the ad. The game then
// stops with a time scale of 0 until the ad is settled, and only then does the billboard pay and
// move. Each row has its own run, so that no ad state carries over.
TEST(Billboards, ABrokenBillboardsAdPaysWhenGrantedAndTheGameGoesOnWhenRefusedOrTimedOut) {
    using Kind = engine::AdEvent::Kind;
    const struct {
        const char*                  what;
        std::vector<engine::AdEvent> answers; // the network's, a quarter second apart
        // The game clock stands still meanwhile, so the time-out has to count unscaled seconds;
        // 60.25 takes the row just past a minute.
        double                       wait;    // seconds after them, unscaled
        bool                         paid;
    } rows[] = {
        {"granted", {AdAnswer(Kind::Delivered), AdAnswer(Kind::RewardGranted, true)}, 0.25, true},
        {"refused", {AdAnswer(Kind::RequestFailed)}, 0.25, false},
        {"timed out", {}, 60.25, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        RunFixture run;
        run.StartRun(kForest, 0);
        NaturalObject& billboard = *Naturals().billboardObjPool[1];
        ClearGround();
        billboard.Hurt(899.0f);
        EXPECT_EQ(engine::Time::Scale(), 0.0f) << "the game waits for the ad";
        EXPECT_EQ(RewardedAdScript::instance->adState, RewardedAdScript::AdState::Billboard);
        EXPECT_TRUE(billboard.gameObject().ActiveSelf()) << "it stands broken while the ad is pending";
        EXPECT_EQ(Naturals().billboardCurIndex, 1);
        for (const engine::AdEvent& answer : r.answers) {
            // One frame after each answer, so that the delivery is dealt with before the reward
            // arrives.
            run.ads->Answer(answer);
            run.Frame();
        }
        run.Run(r.wait);
        EXPECT_EQ(engine::Time::Scale(), 1.0f) << "the game goes on";
        EXPECT_FALSE(RewardedAdScript::instance->cfPlay);
        if (r.paid) {
            // A granted ad gives the billboard's own row of items plus one coin pile; the other
            // two outcomes give the single item 6 and no coins.
            EXPECT_EQ(Dropped(), NaturalDatabase::instance->NaturalAt(NaturalMngr::kBillboardID).dropItems);
            ASSERT_EQ(CoinPiles().size(), 1u);
            EXPECT_GE(CoinPiles()[0], 20) << "20 to 50, and the pile's own 0 to 5 more";
            EXPECT_LE(CoinPiles()[0], 55);
            EXPECT_EQ(run.Notices(13), 1) << "regeneration";
            EXPECT_EQ(run.Notices(26), 0);
        } else {
            EXPECT_EQ(Dropped(), std::vector<int>{6}) << "one Stone";
            EXPECT_TRUE(CoinPiles().empty());
            EXPECT_EQ(run.Notices(26), 1) << "the ad failed";
        }
        ExpectFarAndWhole(run, billboard);
    }
}

// Two ways around the ad: a blow of 900 or more settles the billboard at once, and an ad already
// pending for another screen keeps it from asking. In the second case nothing may be paid, and the
// other screen's ad state must stay as it was.
TEST(Billboards, FromA900BlowABillboardGivesAStoneAtOnceAndWhileAnotherAdIsPendingItKeepsStanding) {
    RunFixture run;
    run.StartRun(kForest, 0);
    NaturalObject& billboard = *Naturals().billboardObjPool[0];
    ClearGround();
    billboard.Hurt(900.0f);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(RewardedAdScript::instance->cfPlay) << "no ad";
    EXPECT_EQ(Dropped(), std::vector<int>{6});
    EXPECT_EQ(run.Notices(26), 0);
    ExpectFarAndWhole(run, billboard);

    // Another screen's ad is pending: the broken billboard neither pauses the game nor asks.
    ClearGround();
    RewardedAdScript::instance->CallShowAd(RewardedAdScript::AdState::GameOver);
    billboard.Hurt(899.0f);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(RewardedAdScript::instance->adState, RewardedAdScript::AdState::GameOver);
    EXPECT_TRUE(billboard.gameObject().ActiveSelf());
    EXPECT_TRUE(Dropped().empty());
    // This refusal answers the GameOver ad, not the billboard, which therefore stays broken where
    // it is.
    run.ads->Answer(AdAnswer(engine::AdEvent::Kind::RequestFailed));
    run.Run(0.25);
    // Once nothing is pending, the next blow asks again.
    billboard.Hurt(1.0f);
    // The billboard has had no HP left since the blow of 899, so a blow of 1 is enough to ask.
    EXPECT_EQ(RewardedAdScript::instance->adState, RewardedAdScript::AdState::Billboard);
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
}

// The player's face draws whole numbers as it blinks; stopped, the draws a test scripts are the
// world's alone.
void StillFace() {
    // This finds only faces that exist already, so it is called after StartRun and before any draw
    // is scripted.
    for (FaceBlinkUV* face : engine::FindComponents<FaceBlinkUV>()) {
        face->StopAllRoutines();
        face->SetEnabled(false);
    }
}

// Times and draws are traced: the ants wait 10 s and then sound an alarm, so at 12 s the tree
// still stands and at 14.5 s it is gone. Of the draws 3, 1, 99 the first sets the tries, the
// second is the index of the tree and the third, 50 or more, gives no sapling.
TEST(WhiteAnts, TheyEatThePlantedTreeTheyDrawAndAreTheOnlyWayOneGoesWithoutItsWood) {
    RunFixture run;
    run.StartRun(kForest, 0);
    StillFace();
    const Vector3 spots[] = {{60.0f, 0.0f, 60.0f}, {62.0f, 0.0f, 60.0f}, {64.0f, 0.0f, 60.0f}};
    for (const Vector3& at : spots) Naturals().OnTreeObject(0, at);
    // A copy, because the manager's own list shrinks when a tree is eaten, and the indexes 0 to 2
    // must keep naming the original trees.
    const NaturalMngr::Pool planted = Naturals().userCreatedTreePool;
    run.Frame();
    ClearGround();
    engine::Random::ScriptFloats({10.0f}); // the wait
    // The roll must be under the chance: 29 passes against 30, and the next test shows that 30
    // does not.
    engine::Random::ScriptInts({29});      // the roll, under the forest's 30
    Naturals().ConfirmWhiteAnts();
    ASSERT_TRUE(Naturals().IsRoutineRunning("CallWhiteAnts"));
    // Three trees and a draw of 3 tries: one try. It goes for the second tree; no sapling.
    engine::Random::ScriptInts({3, 1, 99});
    run.Run(12.0);
    EXPECT_TRUE(planted[1]->gameObject().ActiveSelf()) << "the alarm, then the ants";
    run.Run(2.5);
    EXPECT_FALSE(planted[1]->gameObject().ActiveSelf());
    EXPECT_TRUE(planted[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(planted[2]->gameObject().ActiveSelf());
    EXPECT_EQ(Naturals().userCreatedTreePool.size(), 2u);
    EXPECT_TRUE(Dropped().empty()) << "eaten trees leave no wood";
    EXPECT_EQ(run.Count("white ants ate a planted tree"), 1);
    // A last second for the routine to finish after its one try.
    run.Run(1.0);
    EXPECT_FALSE(Naturals().IsRoutineRunning("CallWhiteAnts"));
}

// The two refusals are told apart by the log. A roll of 30 is not under 30 and logs "No Ants"; a
// roll of 0 would pass, so with no planted tree the ants stay away without that line.
TEST(WhiteAnts, ARollAtTheLevelsChanceOrAboveLogsNoAntsAndNoPlantedTreeMeansNoAnts) {
    RunFixture run;
    run.StartRun(kForest, 0);
    engine::Random::ScriptInts({30});
    Naturals().ConfirmWhiteAnts();
    EXPECT_TRUE(run.log.Contains("No Ants"));
    // Cleared so that the line from the first roll cannot answer for the second case.
    run.log.Clear();
    engine::Random::ScriptInts({0});
    Naturals().ConfirmWhiteAnts();
    EXPECT_FALSE(Naturals().IsRoutineRunning("CallWhiteAnts")) << "nothing to eat";
    EXPECT_FALSE(run.log.Contains("No Ants"));
}

// With a wait of 10 s, felling at 5 s falls in the wait and felling at 11 s in the alarm. In both
// cases the routine must look at the list again before it draws a tree, and end without an event.
TEST(WhiteAnts, TheyEndQuietlyWhenThePlantedTreesAreGoneBeforeTheyCome) {
    // The last planted tree felled during the ants' long wait, or during their alarm.
    for (const double fellAt : {5.0, 11.0}) {
        RunFixture run;
        run.StartRun(kForest, 0);
        StillFace();
        Naturals().OnTreeObject(0, {60.0f, 0.0f, 60.0f});
        NaturalObject& tree = *Naturals().userCreatedTreePool.back();
        run.Frame();
        engine::Random::ScriptFloats({10.0f});
        engine::Random::ScriptInts({0});
        Naturals().ConfirmWhiteAnts();
        ASSERT_TRUE(Naturals().IsRoutineRunning("CallWhiteAnts"));
        run.Run(fellAt);
        tree.Hurt(10000.0f);
        ASSERT_TRUE(Naturals().userCreatedTreePool.empty());
        // Long enough to pass the rest of the wait and the alarm in both cases.
        run.Run(20.0);
        EXPECT_FALSE(Naturals().IsRoutineRunning("CallWhiteAnts")) << "felled at " << fellAt;
        EXPECT_EQ(run.Count("white ants"), 0);
        EXPECT_FALSE(run.log.Contains("planted tree")) << "they never look into the empty list";
    }
}

} // namespace
} // namespace vorrowdun
