// What every creature shares: the blow at its attack clip's event, death with its drops and
// coins and the way back into its pool, a life free of the last one's debuffs, the scan's
// choice of a target, the blow on everything around it, and the seed an animal leaves.
#include "engine/core/Message.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/data/NaturalDatabase.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/DroppedCoin.h"
#include "game/world/creatures/AnimalCtrl.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"
#include "support/CreatureField.h"
#include "support/Ground.h"
#include "support/Naturals.h"
#include "support/Structures.h"

#include <functional>
#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::CreatureField;
using State = CreatureBase::CreatureState;

constexpr int   kPig       = 4;  // Pig_Black: fights when hit
constexpr int   kSnake     = 5;  // attacks first, finds within 4
constexpr int   kGreen     = 17; // ZB_Green: 200 HP, 25 attack, reach 1.4
constexpr int   kBulky     = 19; // ZB_Bulky: 800 HP, drops 105, 106 and 83, 12 coins
constexpr int   kBomber    = 21; // ZB_Boomber: blasts everything within 2 x 2.7
constexpr int   kToPlayer  = 0;  // a release draw below 8: the zombie goes for the player
constexpr float kLavaPower = 1.6f;

int CoinsLying() {
    int coins = 0;
    for (const engine::Ref<DroppedCoin>& pile : DropItemMngr::instance->dropCoinScriptPool)
        if (pile && pile->gameObject().ActiveSelf()) coins += pile->coinAmount;
    return coins;
}

TEST(CreatureBlows, ABlowLandsAtTheAttackClipsEventAndNeverWhenTheClipIsCutBeforeIt) {
    const struct {
        const char*                        name;
        std::function<void(CreatureBase&)> cut; // 0.44 s into the swing
        float                              hpAfter;
    } rows[] = {
        {"the swing runs to its event", nullptr, 150.0f - 25.0f * kLavaPower},
        {"killed mid-swing", [](CreatureBase& z) { z.ForceDeath(); }, 150.0f},
        {"hidden mid-swing", [](CreatureBase& z) { z.gameObject().SetActive(false); }, 150.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CreatureField f;
        engine::Random::ScriptInts({kToPlayer});
        CreatureBase& zombie = f.Release(kGreen, {0.0f, 0.0f, 1.0f});
        ASSERT_TRUE(zombie.animation->IsPlaying("Attack")) << "within its reach at once";
        f.Frames(28);
        EXPECT_EQ(f.Player().hp, 150.0f) << "no blow before the clip's event";
        if (r.cut) r.cut(zombie);
        f.Frames(8);
        EXPECT_FLOAT_EQ(f.Player().hp, r.hpAfter);
    }
}

TEST(CreatureBlows, AZombieAttackingOffScreenStillDealsItsBlow) {
    // Behind the camera, which looks along -z at the player.
    CreatureField f;
    const Vector3 wallAt{0.0f, 0.0f, 30.0f};
    BuildItem&    wall = testing::PlaceStructure(60, wallAt);
    const float   full = wall.hp;
    ASSERT_FALSE(engine::Camera::Main()->Sees(wallAt));
    engine::Random::ScriptInts({kToPlayer});
    f.Release(kGreen, wallAt + Vector3{0.0f, 0.0f, 1.2f});
    f.Run(2.5);
    EXPECT_FLOAT_EQ(wall.hp, full - 25.0f * kLavaPower);
}

TEST(CreatureDeath, AKilledZombieDropsByChanceAndComesBackSevenSecondsLaterWhileTheNightLasts) {
    CreatureField f(CreatureField::kLava, 1, 250.0f); // Lava's night runs from 200 to 320 s
    engine::Random::ScriptInts({kToPlayer});
    CreatureBase& zombie = f.Release(kBulky, {6.0f, 0.0f, 6.0f});
    // Each of 105, 106 and 83 drops when its draw of 0..100 is below 7; then 0..5 extra coins.
    engine::Random::ScriptInts({6, 7, 0, 5});
    EXPECT_FALSE(zombie.Hurt(1.0e6f));
    EXPECT_EQ(testing::GroundCount(105), 1);
    EXPECT_EQ(testing::GroundCount(106), 0);
    EXPECT_EQ(testing::GroundCount(83), 1);
    EXPECT_EQ(CoinsLying(), 12 + 5);
    EXPECT_TRUE(f.run.Saw("killed creature 19 (ZB_Bulky)"));
    EXPECT_EQ(NPCMngr::Summary()["killed"]["19"], 1);

    f.Run(3.9);
    EXPECT_TRUE(zombie.gameObject().ActiveSelf()) << "it lies there 4 s";
    f.Run(0.2);
    EXPECT_FALSE(zombie.gameObject().ActiveSelf()) << "back in its pool";
    f.Run(2.8);
    EXPECT_FALSE(zombie.gameObject().ActiveSelf());
    f.Run(0.2);
    ASSERT_TRUE(zombie.gameObject().ActiveSelf()) << "released again 7 s after its death";
    EXPECT_TRUE(zombie.isLive);
    EXPECT_FLOAT_EQ(zombie.hp, 800.0f * kLavaPower);
    const float out = engine::Distance(zombie.transform().Position(), f.Player().transform().Position());
    EXPECT_GE(out, 14.0f) << "on the ring around the player";
    EXPECT_LE(out, 21.0f);
}

TEST(CreatureDeath, AZombieKilledLessThanSevenSecondsBeforeMorningStaysInItsPool) {
    CreatureField f(CreatureField::kLava, 1, 316.0f);
    engine::Random::ScriptInts({kToPlayer});
    CreatureBase& zombie = f.Release(kBulky, {6.0f, 0.0f, 6.0f});
    zombie.Hurt(1.0e6f);
    f.Run(10.0);
    EXPECT_FALSE(f.run.Game().isNight);
    EXPECT_FALSE(zombie.gameObject().ActiveSelf());
}

TEST(CreatureDeath, TheMorningKillsEveryZombieWithoutDropsOrCoins) {
    CreatureField f(CreatureField::kLava, 1, 318.0f);
    engine::Random::ScriptInts({kToPlayer, kToPlayer});
    CreatureBase& green = f.Release(kGreen, {12.0f, 0.0f, 12.0f});
    CreatureBase& bulky = f.Release(kBulky, {-12.0f, 0.0f, 12.0f});
    f.Run(4.0);
    ASSERT_TRUE(f.run.Saw("morning of day 2"));
    for (const CreatureBase* zombie : {&green, &bulky}) {
        EXPECT_FALSE(zombie->isLive);
        EXPECT_EQ(zombie->creatureState, State::Death);
    }
    EXPECT_TRUE(testing::ShownGroundIds().empty());
    EXPECT_EQ(CoinsLying(), 0);
    EXPECT_FALSE(f.run.Saw("killed creature")) << "nobody killed them";
    f.Run(8.0);
    EXPECT_FALSE(green.gameObject().ActiveSelf()) << "back in the pool, and the day keeps it there";
    EXPECT_FALSE(bulky.gameObject().ActiveSelf());
}

TEST(CreatureLives, ACreatureSlowedAndWeakenedAtDeathIsWholeInItsNextLife) {
    CreatureField f;
    CreatureBase& pig = f.Release(kPig, {20.0f, 0.0f, 0.0f});
    pig.AttackSpeedDown(0.5f, 5.0f);
    pig.AttackPowerDown(0.3f, 5.0f);
    EXPECT_FLOAT_EQ(pig.walkSpeed, 0.5f);
    EXPECT_FLOAT_EQ(pig.runSpeed, 1.5f);
    EXPECT_FLOAT_EQ(pig.atkPower, 26.0f * 0.7f);
    EXPECT_FLOAT_EQ(pig.animation->State("Attack")->Speed(), 0.5f);
    pig.Hurt(1.0e6f);
    f.Run(24.5); // 4 s to its pool, 20 s more to come back
    ASSERT_TRUE(pig.gameObject().ActiveSelf());
    EXPECT_TRUE(pig.isLive);
    EXPECT_FALSE(pig.atkSpeedDown);
    EXPECT_FALSE(pig.atkPowerDown);
    EXPECT_FLOAT_EQ(pig.walkSpeed, 1.0f);
    EXPECT_FLOAT_EQ(pig.runSpeed, 3.0f);
    EXPECT_FLOAT_EQ(pig.atkPower, 26.0f);
    EXPECT_FLOAT_EQ(pig.animation->State("Attack")->Speed(), 1.0f);
    EXPECT_GT(engine::Distance(pig.transform().Position(), f.Player().transform().Position()), 10.0f)
        << "back far from the player";
}

TEST(CreatureScan, TheNearestStructureOrPlayerWithinTheFindRangeAndTheFirstOfEquals) {
    // A snake attacks first and finds within 4; the walls stand around it.
    const Vector3 c{30.0f, 0.0f, 30.0f};
    const struct {
        const char*          name;
        std::vector<Vector3> walls;
        Vector3              player;
        int                  expected; // the wall it goes for; -1 none
        bool                 tracing;
    } rows[] = {
        {"two walls at one distance: the first placed",
         {c + Vector3{2, 0, 0}, c + Vector3{-2, 0, 0}},
         {},
         0,
         true},
        {"the nearer of two", {c + Vector3{3, 0, 0}, c + Vector3{0, 0, 2}}, {}, 1, true},
        {"beyond the find range", {c + Vector3{4.6f, 0, 0}}, {}, -1, false},
        {"the player nearer than the wall", {c + Vector3{2, 0, 0}}, c + Vector3{0, 0, 1}, -1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CreatureField           f;
        std::vector<BuildItem*> walls;
        for (const Vector3& at : r.walls) walls.push_back(&testing::PlaceStructure(60, at));
        f.Player().transform().SetPosition(r.player);
        CreatureBase& snake = f.Release(kSnake, c);
        snake.agent->SetEnabled(false); // it stays where it is: the distances stay as they are
        f.Run(1.1);                     // its second scan: the first comes before its life is set up
        if (r.expected < 0) {
            EXPECT_EQ(snake.nearBuildTr.Get(), nullptr);
        } else {
            EXPECT_EQ(snake.nearBuildTr.Get(), &walls[static_cast<std::size_t>(r.expected)]->transform());
            EXPECT_EQ(snake.target.Get(), snake.nearBuildTr.Get()) << "it goes for the wall";
        }
        EXPECT_EQ(snake.beginTracing, r.tracing);
        if (r.player != Vector3{}) {
            EXPECT_EQ(snake.target.Get(), &f.Player().transform());
        }
    }
}

TEST(CreatureBlows, TheBombersBlastStrikesEachThingOnceAndPassesOverWhatIsAlreadyGone) {
    CreatureField f;
    f.Frames(1);
    BuildItem& wall = testing::PlaceStructure(60, {2.0f, 0.0f, 2.0f});
    // A second collider on the same wall: still one wall to strike.
    wall.gameObject().AddComponent<engine::Collider>(
        engine::BoxShape({1.0f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f}));
    NaturalObject& tree   = testing::PlaceNatural(0, {-2.0f, 0.0f, 1.0f});
    NaturalObject& felled = testing::PlaceNatural(0, {-2.0f, 0.0f, 3.0f});
    f.Frames(1);
    felled.hp         = 0.0f; // down already, not yet taken away
    const float trees = NaturalDatabase::instance->NaturalAt(0).maxHp;
    ASSERT_EQ(tree.hp, trees);
    const float power = 15.0f * kLavaPower;

    engine::Random::ScriptInts({kToPlayer});
    CreatureBase& bomber = f.Release(kBomber, {0.0f, 0.0f, 1.5f});
    f.Run(1.0);
    EXPECT_FLOAT_EQ(f.Player().hp, 150.0f - power);
    EXPECT_FLOAT_EQ(wall.hp, 800.0f - 10.0f * power);
    EXPECT_FLOAT_EQ(tree.hp, trees - 8.0f * power);
    EXPECT_EQ(felled.hp, 0.0f) << "passed over";
    EXPECT_FALSE(f.run.Saw("felled natural")) << "nothing felled twice";
    EXPECT_FALSE(bomber.isLive) << "it dies in its own blast";
    EXPECT_TRUE(testing::ShownGroundIds().empty()) << "without drops";
    EXPECT_EQ(CoinsLying(), 0);
}

TEST(CreatureSounds, OnlyAnimalsLeaveAFarmSeedThreeTimesInTen) {
    CreatureField f;
    engine::Random::ScriptInts({kToPlayer});
    CreatureBase& zombie = f.Release(kGreen, {10.0f, 0.0f, 10.0f});
    CreatureBase& pig    = f.Release(kPig, {-10.0f, 0.0f, 10.0f});
    const auto    model  = [](CreatureBase& c) -> engine::GameObject& {
        return c.transform().Find("Model")->gameObject();
    };
    // clang-format off
    const struct { CreatureBase* creature; int draw; int seeds; } rows[] = {
        {&pig,    2, 1}, // 0, 1 or 2 of 0..9
        {&pig,    3, 1},
        {&zombie, 0, 1}, // no draw: zombies never drop one
    };
    // clang-format on
    for (const auto& r : rows) {
        engine::Random::ScriptInts({r.draw});
        engine::DeliverByName(model(*r.creature), "SeedDrop");
        f.Frames(1);
        EXPECT_EQ(testing::GroundCount(126), r.seeds)
            << r.creature->creature.creatureName << " draw " << r.draw;
    }
    EXPECT_EQ(engine::Random::IntInRange(0, 10), 0) << "the zombie left its draw";
}

TEST(CreatureSearches, AGroundSearchGivesUpAndTheCreatureStaysWhereItIs) {
    CreatureField f;
    // Far off the map, an animal finds no ground point near it: its waypoint stays put.
    AnimalCtrl& pig = static_cast<AnimalCtrl&>(f.Release(kPig, {400.0f, 0.0f, 400.0f}));
    EXPECT_FALSE(pig.SearchEmptyPos());
    EXPECT_TRUE(f.run.log.Contains("no free ground near creature 4"));
    // Without the ground, no animal comes back.
    for (engine::GameObject* block : engine::FindAllWithTag("DIRT")) block->SetActive(false);
    EXPECT_FALSE(f.Population().SearchPosFarPC());
    EXPECT_FALSE(f.Population().SearchEmptyPos());
    CreatureBase& other = f.Release(kPig, {20.0f, 0.0f, 0.0f});
    other.gameObject().SetActive(false);
    f.Population().SpawnAnimalObj(other.index);
    f.Run(21.0);
    EXPECT_FALSE(other.gameObject().ActiveSelf()) << "not released";
    EXPECT_TRUE(f.run.log.Contains("no free ground for an animal"));
}

} // namespace
} // namespace vorrowdun
