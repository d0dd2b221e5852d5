// Projectiles in flight: what a creature's throw does to the player, a structure and a tree,
// that only the target is hit, and that nothing is flown through at any frame time the game
// allows.
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/ProjectileBase.h"
#include "support/ActionRun.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

constexpr int kCandy      = 37; // a creature's homing throw
constexpr int kCannonBall = 3;  // a straight shot
constexpr int kWall       = 60;
constexpr int kTree       = 0;
constexpr int kRock       = 12;
// How far the shots start from their targets. At frame times of 0.25 s a projectile flies 3.75
// units a frame: from 5.6 units away it stands 1.85 units before its target, then 1.9 past it,
// never on it; from 2 units away its first step already takes it past.
constexpr float kAway = 5.6f;
constexpr float kNear = 2.0f;

// A muzzle `away` units in front of `at` (along +z), 0.8 over the ground, facing it.
engine::Transform& MuzzleBefore(Vector3 at, float away) {
    engine::Transform& muzzle = engine::CreateObject("Muzzle").GetTransform();
    muzzle.SetPosition(at + Vector3{0.0f, 0.8f, away});
    muzzle.SetRotation(engine::Quaternion::LookRotation({0.0f, 0.0f, -1.0f}));
    return muzzle;
}

// The projectiles of effect `id` (the pool's instances).
std::vector<ProjectileBase*> Projectiles(int id) {
    std::vector<ProjectileBase*> out;
    for (const auto& instance :
         EffectMngr::instance->effectPoolList.at(static_cast<std::size_t>(id))->objectPool)
        out.push_back(instance->GetComponent<ProjectileBase>());
    return out;
}

void Shoot(int effectID, engine::Transform& muzzle, engine::Transform& target, float power) {
    EffectMngr::instance->SetActiveObject(effectID, muzzle, target, power);
}

struct Flight {
    const char* name;
    int         effectID;
};

TEST(Projectiles, ACreaturesProjectileHitsThePlayerOnceAWallTwoAndAHalfTimesATreeFiveTimes) {
    for (const double dt : {ActionRun::kFine, 0.25})
        for (const float away : {kAway, kNear})
            for (const Flight flight : {Flight{"homing", kCandy}, Flight{"straight", kCannonBall}}) {
                SCOPED_TRACE(std::string(flight.name) + " from " + std::to_string(away) + " at frame time " +
                             std::to_string(dt));
                ActionRun a;
                // A cannon ball made a creature's: the same flight, the enemy's hits.
                for (ProjectileBase* p : Projectiles(kCannonBall)) p->enemy = true;
                PlayerCtrl&    player = a.Player();
                BuildItem&     wall   = a.Structure(kWall, {8.0f, 0.0f, 0.0f});
                NaturalObject& tree   = a.Natural(kTree, {-8.0f, 0.0f, 0.0f}, 1000.0f);
                const float    hp     = player.hp;
                const float    wallHp = wall.hp;
            a.Frames(1, dt); // the shots leave in a frame of this time, as a thrower's do
                Shoot(flight.effectID, MuzzleBefore(player.transform().Position(), away), player.transform(),
                      10.0f);
                Shoot(flight.effectID, MuzzleBefore(wall.transform().Position(), away), wall.transform(),
                      10.0f);
                Shoot(flight.effectID, MuzzleBefore(tree.transform().Position(), away), tree.transform(),
                      10.0f);
                // There in under half a second, and nothing more for a while.
                a.Frames(static_cast<int>(1.5 / dt), dt);
                EXPECT_FLOAT_EQ(player.hp, hp - 10.0f);
                EXPECT_FLOAT_EQ(wall.hp, wallHp - 25.0f);
                EXPECT_FLOAT_EQ(tree.hp, 1000.0f - 50.0f);
                EXPECT_EQ(ActionRun::EffectsShown(flight.effectID), 0) << "each went back to its pool";
            }
}

TEST(Projectiles, OnlyTheTargetIsHitAndAnUntaggedTargetIsFlownPastUntilTheRangeIsSpent) {
    for (const double dt : {ActionRun::kFine, 0.25}) {
        SCOPED_TRACE(dt);
        ActionRun   a;
        PlayerCtrl& player = a.Player();
        BuildItem&  wall   = a.Structure(kWall, {0.0f, 0.0f, 3.0f}); // between the thrower and the player
        const float hp     = player.hp;
        const float wallHp = wall.hp;
        Shoot(kCandy, MuzzleBefore({}, kAway), player.transform(), 10.0f);
        a.Frames(static_cast<int>(1.0 / dt), dt);
        EXPECT_FLOAT_EQ(wall.hp, wallHp) << "flown through";
        EXPECT_FLOAT_EQ(player.hp, hp - 10.0f);

        // A rock is nothing a creature's projectile hits: it flies on for its 10 units.
        NaturalObject& rock = a.Natural(kRock, {6.0f, 0.0f, 0.0f}, 1000.0f);
        Shoot(kCandy, MuzzleBefore(rock.transform().Position(), 3.0f), rock.transform(), 10.0f);
        a.Frames(static_cast<int>(0.5 / dt), dt);
        EXPECT_EQ(ActionRun::EffectsShown(kCandy), 1) << "still flying after 7.5 units";
        a.Frames(static_cast<int>(0.25 / dt), dt);
        EXPECT_EQ(ActionRun::EffectsShown(kCandy), 0) << "hidden once 10 units are flown";
        EXPECT_FLOAT_EQ(rock.hp, 1000.0f);
    }
}

TEST(Projectiles, ATargetHiddenInFlightEndsTheFlightAtOnce) {
    ActionRun  a;
    BuildItem& wall = a.Structure(kWall, {0.0f, 0.0f, 5.0f});
    Shoot(kCandy, MuzzleBefore(wall.transform().Position(), 9.0f), wall.transform(), 10.0f);
    a.Frames(8);
    ASSERT_EQ(ActionRun::EffectsShown(kCandy), 1);
    wall.gameObject().SetActive(false);
    a.Frames(1);
    EXPECT_EQ(ActionRun::EffectsShown(kCandy), 0);
    EXPECT_EQ(Projectiles(kCandy).front()->target.Get(), nullptr) << "its target forgotten";
}

TEST(Projectiles, AShotWhileEveryInstanceFliesMakesANewOneThatFliesAndHitsToo) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    const float hp     = player.hp;
    for (int shot = 0; shot < 6; ++shot) Shoot(kCandy, MuzzleBefore({}, 7.0f), player.transform(), 5.0f);
    ASSERT_EQ(Projectiles(kCandy).size(), 6u);
    a.Frames(64);
    EXPECT_FLOAT_EQ(player.hp, hp - 30.0f);
}

} // namespace
} // namespace vorrowdun
