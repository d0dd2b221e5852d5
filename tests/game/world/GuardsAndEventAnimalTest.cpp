// The field boss and the faction warriors as they fight: the heavier blow on structures, the
// chase that only the leash ends and the run home; the warriors as a band by their flag; and the
// event animal's flight, its vanishing and what it pays when killed.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/DroppedItem.h"
#include "game/world/creatures/AnimalCtrl.h"
#include "game/world/creatures/AnimalCtrl_Escape.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/structures/BuildItem.h"
#include "support/CreatureField.h"
#include "support/Structures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::CreatureField;
using State = CreatureBase::CreatureState;

constexpr int kForest  = 0;
constexpr int kBoss    = 23; // Pig_Boss: attack 50, run 4.5, gives up beyond 9 but for its leash of 34
constexpr int kWarrior = 27; // Bushman_Fire: attack 60, run 3, leash 25
constexpr int kPig     = 3;  // Pig, a day animal: attack 20
constexpr int kGold    = 22; // Pig_Gold, the event animal
constexpr int kWall    = 60;

// Hidden drops in the pool are skipped. An item with nothing on the ground has no entry at all,
// which is why callers ask contains() before at().
std::map<int, int> ItemsLying() {
    std::map<int, int> lying;
    for (const engine::Ref<DroppedItem>& drop : DropItemMngr::instance->dropItemScriptPool)
        if (drop && drop->gameObject().ActiveSelf()) ++lying[drop->item.itemID];
    return lying;
}

// The factor on structures is four for the boss (4 * 50 = 200), two for a warrior (2 * 60 = 120)
// and one for the plain animal (20).
TEST(GuardBlows, TheBossAndTheWarriorsHitStructuresHarderThanAnAnimal) {
    const struct {
        int   id;
        float blow;
    } rows[] = {{kBoss, 4.0f * 50.0f}, {kWarrior, 2.0f * 60.0f}, {kPig, 20.0f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        CreatureField f(kForest);
        BuildItem&    wall       = testing::PlaceStructure(kWall, {0.0f, 0.0f, 3.0f});
        const float   before     = wall.hp;
        CreatureBase& creature   = f.Release(r.id, {0.0f, 0.0f, 4.5f});
        // The target is set by hand, both transform and script, so the test does not depend on a
        // scan having found the wall.
        creature.nearBuildTr     = wall.transform();
        creature.nearBuildScript = wall;
        // Called directly rather than through the attack clip, and no frame runs before the check,
        // so just one blow can have landed.
        creature.Attack();
        EXPECT_FLOAT_EQ(before - wall.hp, r.blow);
    }
}

// The trace distance is measured to the player, the leash from where the chase began. The player
// must get far enough ahead to pass the first while the guard is still inside the second.
TEST(GuardChase, ABossOrWarriorFollowsAtAnyDistanceUntilPastItsLeashThenRunsHomeFaster) {
    const struct {
        int   id;
        float traceDist, leash, homeSpeed;
    } rows[] = {{kBoss, 9.0f, 34.0f, 2.5f * 4.5f}, {kWarrior, 14.0f, 25.0f, 2.5f * 3.0f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        CreatureField f(kForest);
        // The player has to outlive the guard's blows, or the run could end before the leash does
        // its part.
        f.Untouchable();
        const Vector3 home{2.0f, 0.0f, 0.0f};
        AnimalCtrl&   guard = static_cast<AnimalCtrl&>(f.Release(r.id, home));
        f.Frames(2);
        EXPECT_EQ(guard.creatureState, State::Idle) << "it stands where it was placed";
        // Read from the guard after two frames instead of taken from `home`, since the way back
        // leads to where it really stood when it was hit.
        const Vector3 start = guard.transform().Position();
        // One point of damage is enough to provoke it without coming near to killing it.
        guard.Hurt(1.0f);
        ASSERT_TRUE(guard.beginTracing);
        // The player runs off along -x faster than the guard can follow.
        bool beyondTrace = false, leashed = false;
        // The player moves 8 units a second, the boss 4.5 and the warrior 3. The gap to the boss
        // grows by about 3.5 a second and passes 11 within some three seconds, while its leash of
        // 34 takes over seven to run out. Both cases fit well inside the 30 s limit.
        for (int i = 0; i < 30 * 64 && !leashed; ++i) {
            f.Player().transform().Translate({-8.0f / 64.0f, 0.0f, 0.0f});
            f.Frames(1);
            leashed = guard.goBack;
            // The extra 2 units keep a guard right at its trace distance from counting. One frame
            // with the chase still on beyond that is enough.
            if (!leashed && engine::Distance(guard.transform().Position(),
                                             f.Player().transform().Position()) > r.traceDist + 2.0f)
                beyondTrace = beyondTrace || guard.beginTracing;
        }
        EXPECT_TRUE(beyondTrace) << "still after the player beyond its trace distance";
        ASSERT_TRUE(leashed);
        // Measured on the frame the guard turned back, before it has covered any of the way home.
        EXPECT_GT(engine::Distance(guard.transform().Position(), start), r.leash);
        f.Run(1.1);
        EXPECT_FLOAT_EQ(guard.agent->Speed(), r.homeSpeed);
        ASSERT_TRUE(guard.agent->Destination().has_value());
        // The y of the start is replaced by 0, so the destination is compared at ground level.
        EXPECT_LT(engine::Distance(*guard.agent->Destination(), {start.x, 0.0f, start.z}), 0.01f)
            << "home: where the chase began";
    }
}

// With the player near the origin, the second warrior stands about 14.1 away, inside its leash of
// 25, and the third about 42.4 away, outside its leash of 28. Only the first is hit, so the second
// can have joined only through the band.
TEST(FactionBand, AHitOnOneSetsEveryWarriorWithinItsLeashOfThePlayerOnIt) {
    CreatureField f(kForest);
    f.Untouchable();
    CreatureBase& hit  = f.Release(kWarrior, {4.0f, 0.0f, 4.0f});
    CreatureBase& near = f.Release(kWarrior, {-10.0f, 0.0f, 10.0f}); // has not seen the player
    CreatureBase& far  = f.Release(29, {30.0f, 0.0f, 30.0f});        // beyond its leash of 28
    f.Frames(2);
    hit.Hurt(1.0f);
    EXPECT_TRUE(hit.beginTracing);
    EXPECT_TRUE(near.beginTracing);
    EXPECT_FALSE(far.beginTracing) << "too far to join";
    // One line for the whole alarm, though two warriors are now on the player.
    EXPECT_EQ(f.run.Count("faction warriors attack"), 1);
    hit.Hurt(1.0f);
    EXPECT_EQ(f.run.Count("faction warriors attack"), 1) << "no one new joined";

    // A fallen warrior drops its things, lies 4 s and stays gone; the save keeps the living.
    near.Hurt(1.0e6f);
    // Nothing else has died in this field, so everything on the ground comes from this one
    // warrior.
    EXPECT_EQ(ItemsLying(), (std::map<int, int>{{83, 2}, {105, 1}, {106, 1}, {9, 2}}));
    f.Run(3.9);
    EXPECT_TRUE(near.gameObject().ActiveSelf());
    f.Run(0.2);
    EXPECT_FALSE(near.gameObject().ActiveSelf());
    // A whole minute, far longer than an ordinary animal's 20 s in the pool, to show that no
    // return is pending.
    f.Run(60.0);
    EXPECT_FALSE(near.gameObject().ActiveSelf());
    // Writes the living warriors into the level's save data: three were released and one fell, so
    // two remain.
    f.Population().ReturnFactionAmount();
    EXPECT_EQ(GameMngr::LevelSaveData().factionIDs.size(), 2u);
}

// The warrior stands at the origin, some 28 units from the flag, so points near {20, 0, -20} can
// only come from the flag and not from its own place. The limit holds for each axis: the area is a
// square of 10 by 10, not a circle.
TEST(FactionBand, WarriorsPickTheirPointsWithinFiveOfTheFlag) {
    CreatureField       f(kForest);
    engine::GameObject& flag = engine::CreateObject("FactionFlag");
    flag.GetTransform().SetPosition({20.0f, 0.0f, -20.0f});
    // Set before the warrior is released, so the flag is there from its first frame.
    NaturalMngr::instance->factionFlagObj = flag;
    AnimalCtrl& warrior                   = static_cast<AnimalCtrl&>(f.Release(kWarrior, {0.0f, 0.0f, 0.0f}));
    f.Frames(1);
    // The points are drawn at random; forty of them make a stray one unlikely to go unnoticed.
    for (int i = 0; i < 40; ++i) {
        const std::optional<Vector3> point = warrior.SearchEmptyPos();
        ASSERT_TRUE(point.has_value());
        EXPECT_LE(std::abs(point->x - 20.0f), 5.0f);
        EXPECT_LE(std::abs(point->z + 20.0f), 5.0f);
    }
    EXPECT_FLOAT_EQ(warrior.waitingTime, 30.0f);
}

// The count runs from the first hit. The second comes at 5 s, the flight is checked at 6 s, the
// animal is still there at 9.9 s and gone at 10.1 s. Had the second hit begun the count anew, it
// would stay until 15 s.
TEST(EventAnimal, HitItFleesAndVanishesTenSecondsLaterPayingNothing) {
    CreatureField      f(kForest);
    AnimalCtrl_Escape& gold = static_cast<AnimalCtrl_Escape&>(f.Release(kGold, {3.0f, 0.0f, 0.0f}));
    f.Frames(2);
    gold.Hurt(1.0f);
    EXPECT_TRUE(gold.beginTracing);
    f.Run(5.0);
    gold.Hurt(1.0f); // does not start the count again
    // A hit interrupts the flight for a moment; a second later it is running again.
    EXPECT_EQ(gold.creatureState, State::Hurt);
    f.Run(1.0);
    EXPECT_EQ(gold.creatureState, State::Trace) << "in flight";
    EXPECT_FLOAT_EQ(gold.agent->Speed(), gold.runSpeed);
    EXPECT_EQ(f.Player().hp, 150.0f) << "it never strikes";
    f.Run(3.9);
    EXPECT_TRUE(gold.gameObject().ActiveSelf());
    f.Run(0.2);
    EXPECT_FALSE(gold.gameObject().ActiveSelf());
    EXPECT_EQ(f.run.Count("event animal vanished"), 1);
    EXPECT_FALSE(f.run.Saw("event animal paid"));
    EXPECT_EQ(ItemsLying(), (std::map<int, int>{}));
}

// The limit is strict: in the first row 29 pays stone 13, 30 does not pay 14 and 0 pays 15. The
// second row shows that a kill can pay nothing, the third that all three can come together.
TEST(EventAnimal, KilledItPaysEachStoneOnADrawBelowThirtyOfZeroToAHundred) {
    const struct {
        int                draws[3];
        std::map<int, int> stones;
    } rows[] = {
        {{29, 30, 0}, {{13, 1}, {15, 1}}}, {{100, 30, 31}, {}}, {{0, 0, 0}, {{13, 1}, {14, 1}, {15, 1}}}};
    for (const auto& r : rows) {
        CreatureField f(kForest);
        CreatureBase& gold = f.Release(kGold, {3.0f, 0.0f, 0.0f});
        f.Frames(2);
        // Scripted right before the blow, so that neither the release nor the two frames can use
        // up the draws. The order is fixed: the coins draw first, then 13, 14 and 15.
        engine::Random::ScriptInts(
            {0, r.draws[0], r.draws[1], r.draws[2]}); // the coins' extra, then the stones
        gold.Hurt(1.0e6f);
        const std::map<int, int> lying = ItemsLying();
        int                      paid  = 0;
        for (const int stone : {13, 14, 15}) {
            EXPECT_EQ(lying.contains(stone) ? lying.at(stone) : 0, r.stones.contains(stone) ? 1 : 0) << stone;
            paid += r.stones.contains(stone) ? 1 : 0;
        }
        EXPECT_EQ(f.run.Count("event animal paid " + std::to_string(paid) + " stones"), 1);
        // The notice appears once per kill, even when no stone was paid.
        EXPECT_EQ(f.run.Notices(16), 1);
        f.Run(4.1);
        EXPECT_FALSE(gold.gameObject().ActiveSelf());
        // Past the ten seconds after which a living one would vanish, so a count left running by
        // the fatal hit would show here.
        f.Run(10.0);
        EXPECT_FALSE(f.run.Saw("event animal vanished")) << "it lay dead";
    }
}

} // namespace
} // namespace vorrowdun
