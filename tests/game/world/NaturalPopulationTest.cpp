// The natural population of a run: the weighted kind picks, the scatter of a new run on every
// level, morning regrowth and meteor rocks, the naturals' part of the save and a loaded record
// that cannot be trusted, and searches for free ground that find none.
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Collider.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/data/NaturalDatabase.h"
#include "game/scenes/RunScenes.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "support/Naturals.h"
#include "support/RunFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::Naturals;
using testing::RunFixture;
using testing::Standing;

// These tests check how the natural manager fills a level and keeps it filled. The level's weight
// tables become running totals, random draws against them choose kinds, and searches for free
// ground choose places; mornings then bring back part of what was felled. The tests either script
// the draws and compare the kind picked, or start whole runs and count what stands in the pools.
// Loading follows a fixed order: a record is in the slot, by a save or by PutSlot, then Restart,
// then StartRun with its last argument true. Planted trees, boxes and the flag come from the
// record, while wild trees and rocks are scattered anew.
constexpr int kForest = 0, kDesert = 1;

// The map scene data of a level (Easy plays on the forest's map).
const MapSceneData& MapOf(int level) {
    // Levels 1, 2 and 3 give scenes 5, 6 and 7; levels 0 and 4 share scene 4.
    const int scene = level == 0 || level == 4 ? 4 : 4 + level;
    for (const MapSceneData& map : MapScenes())
        if (map.sceneIndex == scene) return map;
    // A level without map data fails the test here instead of checking positions against another
    // level's map.
    throw std::logic_error("no map");
}

// Makes one object from each database row and checks that its own id leads back to a row of the
// same name, so a model wired to the wrong id shows up.
TEST(NaturalModels, EveryRowsModelIsATemplateWithTheBodyOfItsKind) {
    RunFixture run;
    run.StartRun(kForest, 0);
    for (const Natural& row : NaturalDatabase::instance->naturalObjects) {
        SCOPED_TRACE(row.naturalModel);
        ASSERT_TRUE(engine::HasTemplate(row.naturalModel));
        engine::GameObject* obj = engine::Instantiate(row.naturalModel, {70.0f, 0.0f, 70.0f});
        ASSERT_NE(obj, nullptr);
        const NaturalObject* natural = obj->GetComponent<NaturalObject>();
        ASSERT_NE(natural, nullptr);
        EXPECT_EQ(NaturalDatabase::instance->NaturalAt(natural->naturalID).naturalName, row.naturalName);
        // Meteor rocks count as rocks here; each other type, boxes and flags included, must be
        // tagged Vegetation.
        const bool rock = row.naturalType == NaturalType::Rock || row.naturalType == NaturalType::Meteor;
        EXPECT_EQ(obj->Tag(), rock ? "Rock" : "Vegetation")
            << "what the player's swing and the creatures read";
        // Layer 11 keeps natural objects apart from the ground blocks, which rays look for on
        // layer 10.
        EXPECT_EQ(obj->Layer(), 11);
        // Exactly one collider, children included.
        EXPECT_EQ(obj->GetComponentsInChildren<engine::Collider>().size(), 1u);
        EXPECT_NE(natural->meshRender, nullptr);
        // Removed before the next row, which is made at the same spot.
        engine::Destroy(*obj);
    }
}

// The tables are read from the end: each row's total is its own weight plus those of the rows
// after it, and a draw picks the last row whose total reaches it. A draw of 33 is above 32 but
// within 52, so it picks natural 28. The draws listed are the first and last of each kind's range,
// where an error of one would show.
TEST(NaturalPicks, TheForestTablesBecomeRunningTotalsAndEachDrawPicksItsKind) {
    RunFixture run;
    run.StartRun(kForest, 0);
    // The level's own table, summed from the end in place.
    std::vector<int> totals;
    // row[0] is the natural's id and row[1] its amount, which the manager has already overwritten
    // with the running total.
    for (const BalanceMngr::IdAndAmount& row : run.Balance().treeTypeAndPer) totals.push_back(row[1]);
    EXPECT_EQ(totals, (std::vector<int>{261, 191, 131, 124, 122, 82, 52, 32, 12, 10, 4}));
    // One above the largest total, 261, because it is the open upper end of the draw: values run
    // from 1 to 261.
    EXPECT_EQ(Naturals().treeTotalPer, 262);

    // Queues one draw for each pair and compares the kind that `pick` returns for it.
    const auto picks = [](auto pick, std::initializer_list<std::pair<int, int>> rows) {
        for (const auto& [draw, id] : rows) {
            engine::Random::ScriptInts({draw});
            EXPECT_EQ(pick(), id) << "draw " << draw;
        }
    };
    picks([] { return Naturals().RandomTreeChoice(); },
          {{1, 32},  {4, 32},  {5, 31},  {10, 31}, {11, 30}, {12, 30},  {13, 29}, {32, 29},
           {33, 28}, {52, 28}, {53, 27}, {82, 27}, {83, 26}, {122, 26}, {123, 5}, {124, 5},
           {125, 4}, {131, 4}, {132, 6}, {191, 6}, {192, 0}, {261, 0}});
    // The ranges give the box weights from the end of the table: 10, 15, 15, 20, 20 and 20,
    // together 100.
    picks([] { return Naturals().RandomBoxChoice(); }, {{1, 38},
                                                        {10, 38},
                                                        {11, 37},
                                                        {25, 37},
                                                        {26, 36},
                                                        {40, 36},
                                                        {41, 35},
                                                        {60, 35},
                                                        {61, 34},
                                                        {80, 34},
                                                        {81, 33},
                                                        {100, 33}});
    // Flag kinds weigh 30, 40 and 30, and the three meteor kinds below 30 each, so meteor draws
    // end at 90.
    picks([] { return Naturals().RandomFactionFlagChoice(); },
          {{1, 41}, {30, 41}, {31, 40}, {70, 40}, {71, 39}, {100, 39}});
    picks([] { return Naturals().RandomMeteorChoice(); },
          {{1, 21}, {30, 21}, {31, 20}, {60, 20}, {61, 19}, {90, 19}});
}

// A row of weight 0 has the same running total as the row after it, so the pick must go on to the
// later row when both reach the draw. Each possible draw, 1 to 304, is tried. The second launch
// shows that summing in place starts from a fresh table: summing the totals again would give more
// than 305.
TEST(NaturalPicks, AKindOfWeightZeroIsNeverPickedAndASecondRunSumsItsOwnTable) {
    for (int launch = 0; launch < 2; ++launch) {
        RunFixture run;
        run.StartRun(kDesert, 0);
        EXPECT_EQ(Naturals().treeTotalPer, 305) << "launch " << launch;
        for (int draw = 1; draw < Naturals().treeTotalPer; ++draw) {
            engine::Random::ScriptInts({draw});
            EXPECT_NE(Naturals().RandomTreeChoice(), 4) << "draw " << draw;
        }
    }
}

// Nothing regrows while the standing count is at or above the share; below it, a fifth of the
// missing ones come back, rounded down.
TEST(NaturalPicks, RegrowthCountsInSinglePrecision) {
    // int(100 x 0.7f) is 70 in single precision (69 if 0.7f were widened first).
    const struct {
        // With 100 pooled and 69 standing, 31 are missing and 31 x 0.2 = 6.2 gives 6; at 70 the
        // share is met. A share cut to 69 would let the first row regrow nothing. With 10 pooled
        // and 6 standing, 4 x 0.2 = 0.8 rounds down to 0.
        int pool, standing, regrown;
    } rows[] = {{100, 69, 6}, {100, 70, 0}, {10, 6, 0}, {10, 7, 0}, {1000, 0, 200}, {0, 0, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(NaturalMngr::RegrowthAmount(r.pool, r.standing, 0.7f), r.regrown)
            << r.pool << " pooled, " << r.standing << " standing";
}

// The random scatter is left unscripted, so the checks are rules each object must keep, plus a
// count with some room for chance.
TEST(NaturalScatter, ANewRunOnEachLevelPlacesTheKindsOfItsTableOnFreeGroundOnly) {
    for (int level = 0; level < 5; ++level) {
        RunFixture run;
        run.StartRun(level, 0);
        const BalanceMngr& balance = run.Balance();
        // The kinds of weight above 0: a running total above the next row's.
        const auto kinds = [](const std::vector<BalanceMngr::IdAndAmount>& table) {
            // The difference between neighbouring totals is the weight: 131 followed by 124 means
            // 7, and equal totals mean 0. The last row has no successor and is compared with 0.
            std::set<int> ids;
            for (std::size_t i = 0; i < table.size(); ++i)
                if (table[i][1] > (i + 1 < table.size() ? table[i + 1][1] : 0)) ids.insert(table[i][0]);
            return ids;
        };
        const std::set<int>           trees = kinds(balance.treeTypeAndPer);
        const std::set<int>           rocks = kinds(balance.rockTypeAndPer);
        const MapSceneData&           map   = MapOf(level);
        // Positions already used, shared by trees and rocks, so that a rock on a tree's point
        // fails as well.
        std::set<std::pair<int, int>> taken;
        int                           placed = 0;
        for (const auto* pool : {&Naturals().treeScriptPool, &Naturals().rockScriptPool}) {
            for (const auto& n : *pool) {
                const Vector3 at = n->transform().Position();
                EXPECT_TRUE((pool == &Naturals().treeScriptPool ? trees : rocks).contains(n->naturalID))
                    << "level " << level << ": natural " << n->naturalID;
                EXPECT_EQ(at.y, 0.0f);
                // Points lie on whole numbers, so the truncation used for `taken` further down
                // loses nothing.
                EXPECT_EQ(at.x, std::floor(at.x));
                EXPECT_EQ(at.z, std::floor(at.z));
                // mapSize is half the side: coordinates run from -mapSize to mapSize - 1.
                EXPECT_GE(at.x, static_cast<float>(-map.mapSize));
                EXPECT_LT(at.x, static_cast<float>(map.mapSize));
                EXPECT_TRUE(taken.insert({engine::TruncToInt(at.x), engine::TruncToInt(at.z)}).second)
                    << "one object a point";
                // A pool is a square of side `size` around its position. The comparison is strict,
                // so an object exactly on the edge passes.
                for (const MapSceneData::Pool& water : map.pools)
                    EXPECT_FALSE(std::abs(at.x - water.position.x) < water.size * 0.5f &&
                                 std::abs(at.z - water.position.z) < water.size * 0.5f)
                        << "level " << level << ": natural " << n->naturalID << " in a pool at " << at.x
                        << ", " << at.z;
                // With whole coordinates this rules out just the point (0, 0).
                EXPECT_FALSE(std::abs(at.x) < 0.5f && std::abs(at.z) < 0.5f) << "where the player stands";
                ++placed;
            }
        }
        // About percentNatural of the points (a real draw of 1..100 at or under it).
        const float points = 4.0f * static_cast<float>(map.mapSize * map.mapSize);
        // A real draw spread evenly over 1 to 100 is at or under p with a chance of (p - 1) / 99:
        // for p = 12 that is 11/99, one ninth, and not 12 %.
        const float share  = (balance.percentNatural - 1.0f) / 99.0f;
        // A tenth of the expected number is left for chance.
        EXPECT_NEAR(static_cast<float>(placed), points * share, points * share * 0.1f) << "level " << level;
        EXPECT_EQ(Standing(Naturals().boxScriptPool), balance.specialBoxCount);
        EXPECT_EQ(Standing(Naturals().billboardObjPool), NaturalMngr::kBillboards);
        ASSERT_TRUE(Naturals().factionFlagObj);
        EXPECT_TRUE(Naturals().factionFlagObj->ActiveSelf());
        // The 1 is the faction flag; the logged total covers boxes and billboards too.
        const int all = placed + balance.specialBoxCount + NaturalMngr::kBillboards + 1;
        EXPECT_EQ(run.Count("natural population: " + std::to_string(all) + " placed"), 1)
            << "level " << level;
    }
}

// A row of forty structures runs from x = -20 to 19 at z = 7. The scatter must find them in place,
// so loaded structures have to stand before anything grows.
TEST(NaturalScatter, NothingGrowsWhereALoadedRunsStructuresStand) {
    RunFixture run;
    SaveData   record = RunFixture::SavedRun(kForest);
    for (int x = -20; x < 20; ++x)
        record.buildObjs.emplace_back(60, Vector3{static_cast<float>(x), 0.0f, 7.0f}, 800.0f);
    // The record has to be in the slot before the restart, and the last argument of StartRun makes
    // the run load it.
    run.PutSlot(kForest, record);
    run.Restart();
    run.StartRun(kForest, 0, true);
    int near = 0;
    for (const auto* pool : {&Naturals().treeScriptPool, &Naturals().rockScriptPool})
        for (const auto& n : *pool) {
            const Vector3 at = n->transform().Position();
            EXPECT_FALSE(at.z == 7.0f && at.x >= -20.0f && at.x < 20.0f) << "under a wall at " << at.x;
            // Counts what grows within 3 of the row. Without it the test would also pass if the
            // whole area were bare.
            near += std::abs(at.z - 7.0f) <= 3.0f && at.x >= -20.0f && at.x < 20.0f ? 1 : 0;
        }
    EXPECT_GT(near, 0) << "beside the walls things grow";
}

// With 40 % felled, about 60 % stand, which is below the share of 70 %, so trees regrow while the
// untouched rocks do not. For a pool of 1000 that means 400 missing and 80 back.
TEST(NaturalRegrowth, AMorningRefillsTheKindsThatFellBelowTheirShareOfThePool) {
    RunFixture run;
    run.StartRun(kForest, 0);
    run.Depopulate(); // an idle player would not see the morning
    NaturalMngr::Pool& trees = Naturals().treeScriptPool;
    const int          size  = static_cast<int>(trees.size());
    // Fell 40 % of the trees, leave the rocks.
    for (int i = 0; i < size * 2 / 5; ++i) trees[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    // Counted, not worked out, because the later sum has to start from what really stands.
    const int standing = Standing(trees);
    const int rocks    = Standing(Naturals().rockScriptPool);
    const int expected = engine::TruncToInt(static_cast<float>(size - standing) * 0.2f);
    // If the fifth rounded down to 0, the comparison below would pass without any regrowth.
    ASSERT_GT(expected, 0);
    run.RunUntil(341.0f); // the first morning
    ASSERT_EQ(run.Game().dayCount, 2);
    EXPECT_EQ(Standing(trees), standing + expected);
    EXPECT_EQ(Standing(Naturals().rockScriptPool), rocks) << "enough rocks stand";
    EXPECT_EQ(run.Count("morning regrowth: " + std::to_string(expected)), 1);
    EXPECT_EQ(run.Count("meteor rocks"), 0) << "none before day 4";
}

// The mornings build on each other in one run: 2 rocks on day 4, 3 more on day 5 to reach 5, and
// on day 6 the 2 felled ones replaced.
TEST(NaturalRegrowth, MeteorRocksComeOnDayFourAndAreToppedUpFromDayFive) {
    RunFixture run;
    run.StartRun(kForest, 0);
    // Set by hand, so that the numbers below do not hang on the level's own count.
    Naturals().meteorCount     = 5;
    NaturalMngr::Pool& meteors = Naturals().meteorScriptPool;
    const struct {
        int day;
        int felled; // meteor rocks felled before the morning
        int standing;
    } mornings[] = {{2, 0, 0}, {3, 0, 0}, {4, 0, 2}, {5, 0, 5}, {6, 2, 5}};
    for (const auto& m : mornings) {
        for (int i = 0; i < m.felled; ++i)
            meteors[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
        // The day is set and the morning's spawn called directly, so no game time passes between
        // the rows.
        run.Game().dayCount = m.day;
        Naturals().SpawnNaturalObj();
        EXPECT_EQ(Standing(meteors), m.standing) << "day " << m.day;
    }
    EXPECT_EQ(run.Count("meteor rocks: 2"), 2) << "day 4, and the two felled before day 6";
    EXPECT_EQ(run.Count("meteor rocks: 3"), 1);
}

// Saves a changed run, checks the record, then loads it and checks the world, so a fault can be
// placed on the writing or the reading side.
TEST(NaturalSave, ARunKeepsItsBoxesFlagAndPlantedTreesAndScattersTheRestAnew) {
    RunFixture run;
    run.StartRun(kForest, 0);
    Naturals().boxScriptPool[0]->Hurt(10000.0f);
    const Vector3 flag = Naturals().factionFlagObj->GetTransform().Position();
    const Vector3 tree{60.0f, 0.0f, 61.0f}, flower{62.0f, 0.0f, 61.0f}, felled{64.0f, 0.0f, 61.0f};
    Naturals().OnTreeObject(0, tree);
    Naturals().OnTreeObject(29, flower);
    Naturals().OnTreeObject(1, felled);
    run.Frame();
    // The last one planted, so back() is the tree at `felled`; it leaves the planted list and must
    // be missing from the record.
    Naturals().userCreatedTreePool.back()->Hurt(10000.0f);
    ASSERT_TRUE(run.Game().CallSaveGame());
    const SaveData saved = run.ReadSlot(kForest);
    // One of the level's three boxes was broken above.
    EXPECT_EQ(saved.specialBoxAmount, 2);
    EXPECT_TRUE(saved.isFactionFlag);
    EXPECT_EQ(saved.factionFlagPos, flag);
    // Id and position in planting order; the loaded list keeps that order.
    EXPECT_EQ(saved.naturalObjs, (std::vector<NaturalData>{{0, tree}, {29, flower}}));

    run.Restart();
    run.StartRun(kForest, 0, true);
    EXPECT_EQ(Standing(Naturals().boxScriptPool), 2);
    ASSERT_TRUE(Naturals().factionFlagObj);
    EXPECT_TRUE(Naturals().factionFlagObj->ActiveSelf());
    EXPECT_EQ(Naturals().factionFlagObj->GetTransform().Position(), flag);
    const NaturalMngr::Pool& planted = Naturals().userCreatedTreePool;
    ASSERT_EQ(planted.size(), 2u);
    EXPECT_EQ(planted[0]->naturalID, 0);
    EXPECT_EQ(planted[0]->transform().Position(), tree);
    EXPECT_TRUE(planted[0]->userCreated);
    EXPECT_EQ(planted[1]->naturalID, 29);
    const engine::Json summary = NaturalMngr::Summary();
    EXPECT_EQ(summary["planted"], 2);
    // Read from the loaded flag, since its kind is drawn from three. The summary keys its counts
    // by the id written as text.
    const int flagKind = Naturals().factionFlagObj->GetComponent<NaturalObject>()->naturalID;
    EXPECT_EQ(summary["standing"][std::to_string(flagKind)], 1) << summary.dump();
    EXPECT_GT(Standing(Naturals().treeScriptPool), 1000) << "the wild trees are scattered anew";
    EXPECT_EQ(Standing(Naturals().billboardObjPool), NaturalMngr::kBillboards);
}

// A felled flag leaves nothing in the record: no mark, a zero position and no faction ids. After
// loading, the reference itself is empty, which is more than a hidden object.
TEST(NaturalSave, AFelledFlagIsSavedAsGoneAndALoadedRunHasNone) {
    RunFixture run;
    run.StartRun(kForest, 0);
    Naturals().factionFlagObj->GetComponent<NaturalObject>()->Hurt(100000.0f);
    ASSERT_TRUE(run.Game().CallSaveGame());
    const SaveData saved = run.ReadSlot(kForest);
    EXPECT_FALSE(saved.isFactionFlag);
    EXPECT_EQ(saved.factionFlagPos, Vector3{});
    EXPECT_TRUE(saved.factionIDs.empty());
    run.Restart();
    run.StartRun(kForest, 0, true);
    EXPECT_FALSE(Naturals().factionFlagObj);
}

// Ids 99, -1 and 42 have no row in the database, 42 being just past the last flag kind, 41. Each
// is skipped with its own log line. The good entry comes last, so a loader that stopped at the
// first bad one would lose it.
TEST(NaturalSave, ACorruptRecordLoadsWhatItCanAndLogsTheRest) {
    RunFixture run;
    SaveData   record       = RunFixture::SavedRun(kForest);
    // Far above what the level places; the load must cut it down to the level's count and log
    // that.
    record.specialBoxAmount = 1000000;
    const Vector3 good{60.0f, 0.0f, 60.0f};
    record.naturalObjs = {
        {99, {1.0f, 0.0f, 1.0f}}, {-1, {2.0f, 0.0f, 2.0f}}, {42, {3.0f, 0.0f, 3.0f}}, {0, good}};
    run.PutSlot(kForest, record);
    run.Restart();
    run.StartRun(kForest, 0, true);
    ASSERT_EQ(Naturals().userCreatedTreePool.size(), 1u);
    EXPECT_EQ(Naturals().userCreatedTreePool[0]->transform().Position(), good);
    EXPECT_EQ(Standing(Naturals().boxScriptPool), run.Balance().specialBoxCount)
        << "no more boxes than the level places";
    EXPECT_EQ(run.log.Count("a planted tree of natural id"), 3);
    EXPECT_TRUE(run.log.Contains("special boxes"));
    EXPECT_GT(Standing(Naturals().treeScriptPool), 1000);
}

// With each ground block hidden no draw can succeed, so a search without a limit would never
// return. Both searches stop after 1000 draws and return an empty result.
TEST(NaturalSearches, ASearchThatFindsNoFreeGroundGivesUpAndPlacesNothing) {
    RunFixture run;
    run.StartRun(kForest, 0);
    for (engine::GameObject* block : engine::FindAllWithTag("DIRT")) block->SetActive(false);
    // Leaves only the lines of the two searches below to be counted; the billboard and the morning
    // search later.
    run.log.Clear();
    EXPECT_EQ(Naturals().CheckEmpty(), std::nullopt);
    EXPECT_EQ(Naturals().SearchPosFarPC(), std::nullopt);
    EXPECT_EQ(run.log.Count("no free ground in 1000 draws"), 2);
    // A broken billboard with nowhere to stand stays down; the morning regrows nothing.
    NaturalObject& billboard = *Naturals().billboardObjPool[0];
    // 1000 is over the 900 that skips the ad, so the billboard looks for its new place at once and
    // finds none.
    billboard.Hurt(1000.0f);
    EXPECT_FALSE(billboard.gameObject().ActiveSelf());
    // Half the trees is below the 70 % share, so the morning does want to regrow some and fails
    // only for want of ground.
    for (std::size_t i = 0; i < Naturals().treeScriptPool.size() / 2; ++i)
        Naturals().treeScriptPool[i]->gameObject().SetActive(false);
    const int standing = Standing(Naturals().treeScriptPool);
    Naturals().SpawnNaturalObj();
    EXPECT_EQ(Standing(Naturals().treeScriptPool), standing);
}

// The distance is measured from the player to the centre of the block, and 10 itself is not
// enough. The player stands at the block's own x and y, so z alone decides: 9.5 to -0.5 is exactly
// 10, and 9.5 to -0.625 is 10.125. All these values are exact in binary.
TEST(NaturalSearches, AFarPointsGroundBlockStandsMoreThanTenFromThePlayer) {
    RunFixture run;
    run.StartRun(kForest, 0);
    // One block left, centred at (9.5, -0.5, 9.5): its own place counts, not the point drawn.
    for (engine::GameObject* block : engine::FindAllWithTag("DIRT"))
        if (block->GetTransform().Position() != Vector3{9.5f, -0.5f, 9.5f}) block->SetActive(false);
    engine::Transform& player = run.Player().transform();
    player.SetPosition({9.5f, -0.5f, -0.5f}); // exactly 10 from it
    EXPECT_EQ(Naturals().SearchPosFarPC(), std::nullopt);
    // Shows that the search before failed for the distance and not for lack of ground.
    ASSERT_TRUE(Naturals().CheckEmpty().has_value()) << "near points are still free ground";
    player.SetPosition({9.5f, -0.5f, -0.625f});
    const std::optional<Vector3> far = Naturals().SearchPosFarPC();
    ASSERT_TRUE(far.has_value());
    // The block reaches 9.5 to each side of its centre, from 0 to 19. A point at z = 0 is close to
    // the player and still allowed, because the block's centre is what counts.
    EXPECT_GE(far->x, 0.0f);
    EXPECT_LE(far->x, 19.0f);
    EXPECT_GE(far->z, 0.0f);
    EXPECT_LE(far->z, 19.0f);
}

} // namespace
} // namespace vorrowdun
