// The base's own defences: the watch tower and the cannon shooting what comes into range, and the
// trap biting what stands in it.
#include "engine/core/GameObject.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/structures/AttackTowerBase.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "game/world/structures/Trap.h"
#include "support/ActionRun.h"
#include "support/CreatureField.h"
#include "support/Structures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

constexpr int kWoodTower  = 66; // 20 a shot every 2 s, range 4
constexpr int kWoodCannon = 72; // 35 a shot every 2.5 s, range 4
constexpr int kWoodTrap   = 81; // 20 a bite every 0.8 s

// Away from the player, who has no part in it.
constexpr Vector3 kBase{12.0f, 0.0f, 12.0f};
constexpr Vector3 kOutside{9.0f, 0.0f, 0.0f}; // from the tower
constexpr Vector3 kInside{3.0f, 0.0f, 0.0f};

// Runs the frames up to `seconds` after the start of the timeline.
struct Clock {
    ActionRun& a;
    double     now = 0.0;
    void       To(double seconds) {
              const int frames = static_cast<int>((seconds - now) / ActionRun::kFine + 0.5);
              a.Frames(frames);
              now += frames * ActionRun::kFine;
    }
};

struct Mark {
    double seconds;
    float  hp; // of the creature then
};

// A creature walks into the tower's range at 0 and stays: its HP at each mark.
void ExpectShots(int towerID, const std::vector<Mark>& marks) {
    SCOPED_TRACE("tower " + std::to_string(towerID));
    ActionRun        a;
    const BuildItem& tower    = a.Structure(towerID, kBase);
    CreatureBase&    creature = a.Creature(kBase + kOutside);
    a.Frames(2);
    ASSERT_EQ(creature.hp, 1000.0f) << "out of range";
    creature.transform().SetPosition(kBase + kInside);
    Clock clock{a};
    for (const Mark& m : marks) {
        clock.To(m.seconds);
        EXPECT_EQ(creature.hp, m.hp) << "at " << m.seconds << " s";
    }
    creature.transform().SetPosition(kBase + kOutside);
    clock.To(clock.now + 5.0);
    EXPECT_EQ(creature.hp, marks.back().hp) << "gone out of range, it is shot no more";
    EXPECT_FALSE(tower.gameObject().GetComponentInChildren<AttackTowerBase>()->attacking);
}

TEST(AttackTowers, AWatchTowerShootsAtOnceThenEveryReloadAndACannonFirstAfterItsReload) {
    // The watch tower's shot leaves as the creature comes in and is there in a quarter second;
    // the next leaves 2 s later.
    ExpectShots(kWoodTower, {{0.4, 980.0f}, {1.9, 980.0f}, {2.4, 960.0f}, {3.9, 960.0f}, {4.4, 940.0f}});
    // The cannon's reload is counted frame by frame from the creature's coming: 2.5 s to the first
    // shot, 2.5 s to the next.
    ExpectShots(kWoodCannon, {{2.4, 1000.0f}, {3.0, 965.0f}, {4.9, 965.0f}, {5.5, 930.0f}});
}

TEST(AttackTowers, TheCreatureListedFirstIsShotUntilItDiesThenTheNext) {
    for (const int towerID : {kWoodTower, kWoodCannon}) {
        SCOPED_TRACE(towerID);
        ActionRun a;
        a.Structure(towerID, kBase);
        CreatureBase& first = a.Creature(kBase + Vector3{3.0f, 0.0f, 0.0f}, 50.0f);
        a.Frames(2);
        // Behind the first, as the cannon's straight shots see them.
        CreatureBase& second = a.Creature(kBase + Vector3{3.8f, 0.0f, 0.0f}, 1000.0f);
        a.Frames(static_cast<int>(4.0 / ActionRun::kFine));
        EXPECT_EQ(second.hp, 1000.0f) << "the second waits its turn";
        a.Frames(static_cast<int>(8.0 / ActionRun::kFine));
        EXPECT_FALSE(first.gameObject().ActiveSelf()) << "shot dead";
        EXPECT_LT(second.hp, 1000.0f) << "then the next one";
    }
}

TEST(AttackTowers, AWatchTowerAndACannonKillAZombieWalkingIntoRange) {
    constexpr int kGreenZombie = 17; // 320 HP on Lava
    // Diamond: four shots of 90 a second apart, or two balls of 190 two seconds apart, before the
    // zombie brings the tower down.
    for (const int towerID : {71, 77}) {
        SCOPED_TRACE(towerID);
        testing::CreatureField field;
        field.Untouchable();
        const BuildItem& tower  = testing::PlaceStructure(towerID, {2.0f, 0.0f, 0.0f});
        CreatureBase&    zombie = field.Release(kGreenZombie, {0.0f, 0.0f, 14.0f}); // after the player
        field.Run(4.0);
        ASSERT_EQ(zombie.hp, 320.0f) << "still on its way";
        field.Run(10.0);
        EXPECT_FALSE(zombie.isLive);
        EXPECT_TRUE(field.run.Saw("killed creature 17"));
        EXPECT_TRUE(tower.gameObject().ActiveSelf());
    }
}

TEST(AttackTowers, ABaseWithTowersKillsTheNightsZombiesNearItsTowers) {
    // Day 5 of a Lava run: a night wave of zombies after the player.
    testing::CreatureField field(testing::CreatureField::kLava, 5, 600.0f);
    field.Untouchable();
    const Vector3 towers[] = {{2.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -2.0f}};
    for (const Vector3& at : towers) testing::PlaceStructure(&at == &towers[0] ? 77 : 71, at);
    field.Population().SpawnZBCoroutineStart();
    // Where each zombie stands as it dies.
    std::map<const CreatureBase*, bool> alive;
    std::vector<float>                  fellAt; // distances from the middle of the base
    for (int frame = 0; frame < 60 * 64; ++frame) {
        field.Frames(1);
        for (const engine::Ref<CreatureBase>& zombie : field.Population().zombieScriptPool) {
            if (!zombie) continue;
            bool& was = alive[zombie.Get()];
            if (was && !zombie->isLive && zombie->gameObject().ActiveSelf())
                fellAt.push_back(zombie->transform().Position().Magnitude());
            was = zombie->isLive;
        }
    }
    const int killed = field.run.Count("killed creature");
    EXPECT_GT(killed, 3);
    const auto near = std::count_if(fellAt.begin(), fellAt.end(), [](float d) { return d < 9.0f; });
    EXPECT_GE(near, killed) << "they fall within the towers' reach";
}

// A wooden trap at the base with the creatures standing in it.
struct TrapScene {
    ActionRun  a;
    BuildItem& trap = a.Structure(kWoodTrap, kBase);
};

TEST(Trap, ItBitesEveryoneStandingInItAtOnceAndEveryReloadAndStopsWhenNobodyIsLeft) {
    TrapScene     s;
    CreatureBase& weak  = s.a.Creature(kBase, 30.0f); // steps in first
    CreatureBase& big   = s.a.Creature(kBase + Vector3{0.2f, 0.0f, 0.0f});
    CreatureBase& other = s.a.Creature(kBase + Vector3{-0.2f, 0.0f, 0.0f});
    Clock         clock{s.a};
    clock.To(0.1);
    EXPECT_EQ(weak.hp, 10.0f) << "bitten as it steps in";
    clock.To(0.9);
    EXPECT_FALSE(weak.isLive) << "killed by the second bite";
    for (const CreatureBase* c : {&big, &other}) EXPECT_EQ(c->hp, 980.0f) << "every one inside is bitten";
    clock.To(1.7);
    for (const CreatureBase* c : {&big, &other}) EXPECT_EQ(c->hp, 960.0f) << "on every pass";
    const Trap& bite = *s.trap.gameObject().GetComponentInChildren<Trap>();
    EXPECT_EQ(bite.creatureBaseList.size(), 2u) << "the dead one dropped at the next pass";

    // Those who step out are bitten no more; with nobody left the trap goes idle.
    big.transform().SetPosition(kBase + kOutside);
    other.transform().SetPosition(kBase + kOutside);
    clock.To(3.5);
    EXPECT_EQ(big.hp, 960.0f);
    EXPECT_FALSE(bite.attacking);
}

TEST(Trap, ACreatureHiddenAliveInItIsNeverBittenUnseen) {
    TrapScene     s;
    CreatureBase& vanishing = s.a.Creature(kBase);
    CreatureBase& staying   = s.a.Creature(kBase + Vector3{0.2f, 0.0f, 0.0f});
    s.a.Frames(4);
    ASSERT_EQ(vanishing.hp, 980.0f);
    // An event animal that vanished, a boss sent away: hidden while alive, without an exit.
    vanishing.gameObject().SetActive(false);
    s.a.Frames(static_cast<int>(4.0 / ActionRun::kFine));
    EXPECT_EQ(vanishing.hp, 980.0f);
    EXPECT_LE(staying.hp, 920.0f) << "the one that stayed is still bitten";
    const Trap& bite = *s.trap.gameObject().GetComponentInChildren<Trap>();
    EXPECT_EQ(bite.creatureBaseList.size(), 1u);
}

TEST(Trap, DismantledAndPlacedAgainItStartsIdleWithNobodyListed) {
    TrapScene     s;
    CreatureBase& creature = s.a.Creature(kBase);
    s.a.Frames(4);
    Trap& bite = *s.trap.gameObject().GetComponentInChildren<Trap>();
    ASSERT_TRUE(bite.attacking);
    for (int i = 0; i < 10; ++i) s.trap.KeepHpHurt(10);
    ASSERT_FALSE(s.trap.gameObject().ActiveSelf());
    creature.transform().SetPosition(kBase + kOutside);
    BuildMngr::instance->OnBuildObject(s.trap.item, kBase);
    ASSERT_TRUE(s.trap.gameObject().ActiveSelf()) << "the same trap again";
    EXPECT_FALSE(bite.attacking);
    EXPECT_TRUE(bite.creatureBaseList.empty());
    const float hp = creature.hp;
    s.a.Frames(64);
    EXPECT_EQ(creature.hp, hp);
}

} // namespace
} // namespace vorrowdun
