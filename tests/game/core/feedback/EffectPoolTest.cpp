// The effect pools: built at the manager's start, reused lowest index first, grown when every
// instance is busy, and effects that end by themselves going back to their pool.
#include "engine/core/Core.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/EndFalse.h"
#include "game/core/feedback/FollowTarget.h"
#include "game/core/feedback/LifeTime.h"
#include "game/world/structures/ProjectileBase.h"
#include "support/FeedbackFixture.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::GameObject;
using testing::FeedbackScene;

// Drives the effect manager through its request calls and then reads the pools behind it, so a
// case can tell not only that an effect appeared but which instance was taken. A pool is addressed
// by catalogue id, which is also its index in the manager's list. A request takes the hidden
// instance with the lowest index, or adds one at the end when none is hidden; hiding an instance
// is all it takes to free it. Where time matters, a frame is 0.125 s unless another step is
// passed, and game time follows the engine's time scale.
constexpr int kBlood = 28; // 10 instances, each shown for a life time

// Counts busy instances by the same sign the pool goes by: an object that is active is in use, a
// hidden one is free.
int Shown(const ObjectPool& pool) {
    int n = 0;
    for (const auto& e : pool.objectPool) n += e->ActiveSelf() ? 1 : 0;
    return n;
}

// The bounds-checked at() matters because of the cast: an id of -1 becomes the largest size_t and
// throws instead of reading outside the list.
ObjectPool& PoolOf(FeedbackScene& scene, int id) {
    return *scene.effects->effectPoolList.at(static_cast<std::size_t>(id));
}

TEST(EffectPools, EveryCatalogueRowHasAFullHiddenPoolInIdOrder) {
    FeedbackScene scene;
    const auto&   catalogue = scene.effects->totalEffectInfo;
    // Both sizes are asserted before the loop, since it uses one id to index the catalogue and the
    // pool list alike.
    ASSERT_EQ(catalogue.size(), 44u);
    ASSERT_EQ(scene.effects->effectPoolList.size(), 44u);
    int total = 0;
    for (std::size_t id = 0; id < catalogue.size(); ++id) {
        SCOPED_TRACE(catalogue[id].name);
        EXPECT_EQ(catalogue[id].ID, static_cast<int>(id));
        ObjectPool& pool = PoolOf(scene, static_cast<int>(id));
        EXPECT_EQ(pool.gameObject().Name(), catalogue[id].name + " PoolGroup");
        EXPECT_EQ(pool.transform().Parent(), &scene.effects->transform());
        EXPECT_EQ(static_cast<int>(pool.objectPool.size()), catalogue[id].length);
        EXPECT_EQ(Shown(pool), 0);
        total += catalogue[id].length;
    }
    EXPECT_EQ(total, 137);
    // The loop has tied the pool's size to its row's length, so this bound in effect demands that
    // row 42 lists six or more.
    EXPECT_GE(PoolOf(scene, 42).objectPool.size(), 6u) << "the footsteps take six at the player's start";
}

TEST(EffectPools, ABusyPoolGrowsAndTheLowestFreeInstanceIsReusedFirst) {
    FeedbackScene scene;
    GameObject&   point = engine::CreateObject("Hit");
    point.transform().SetPosition({3.0f, 0.0f, 4.0f});
    // Eleven requests against ten instances: the first ten take indexes 0 to 9, and the last finds
    // nothing hidden and makes index 10.
    for (int i = 0; i < 11; ++i) scene.effects->SetActiveObject(kBlood, point.transform());
    ObjectPool& pool = PoolOf(scene, kBlood);
    ASSERT_EQ(pool.objectPool.size(), 11u);
    EXPECT_EQ(Shown(pool), 11);
    // An instance made on demand must be placed at the point and parented to the pool just like
    // those built at the start.
    EXPECT_EQ(pool.objectPool[10]->transform().Position(), (engine::Vector3{3.0f, 0.0f, 4.0f}));
    EXPECT_EQ(pool.objectPool[10]->transform().Parent(), &pool.transform());

    // Freed in the order 7, then 3, yet expected back as 3, then 7. A pool that handed out the
    // most recently or the longest freed instance could pass one of these orders by chance; here
    // the index has to decide, as 7 was freed first.
    pool.objectPool[7]->SetActive(false);
    pool.objectPool[3]->SetActive(false);
    EXPECT_EQ(scene.effects->SetActiveReturnObject(kBlood, point.transform()), pool.objectPool[3].Get());
    EXPECT_EQ(scene.effects->SetActiveReturnObject(kBlood, point.transform()), pool.objectPool[7].Get());
    EXPECT_EQ(pool.objectPool.size(), 11u);
}

TEST(EffectPools, ATimedEffectGoesBackToItsPoolAfterItsLifeOfGameTime) {
    FeedbackScene scene;
    GameObject&   point = engine::CreateObject("Hit");
    GameObject*   blood = scene.effects->SetActiveReturnObject(kBlood, point.transform());
    ASSERT_NE(blood, nullptr);
    const float life = blood->GetComponent<LifeTime>()->lifeTime;
    ASSERT_GT(life, 0.0f);

    engine::Time::SetScale(0.0f);
    // A hundred frames of 0.125 s are 12.5 s of real time, far longer than the effect's life, so a
    // timer that ignored the time scale would have hidden it.
    scene.Run(100);
    EXPECT_TRUE(blood->ActiveSelf()) << "paused: its life stands still";
    engine::Time::SetScale(1.0f);
    // A life of 1 s is 8 frames: still shown after 7, hidden by the eighth. 0.125 is an exact
    // binary fraction, so the sum of the frames carries no rounding error.
    scene.Run(static_cast<int>(life / 0.125f) - 1);
    EXPECT_TRUE(blood->ActiveSelf());
    scene.Run(1);
    EXPECT_FALSE(blood->ActiveSelf());
    EXPECT_EQ(scene.effects->SetActiveReturnObject(kBlood, point.transform()), blood) << "free again";
}

TEST(EffectPools, ALifeTimeRequestLastsExactlyTheTimeAskedWhetherReusedOrNew) {
    // Blood lives 1 s of its own; the request asks for 0.5 s and 1.5 s.
    const struct {
        bool  poolFull;
        float time;
    } rows[] = {{false, 0.5f}, {false, 1.5f}, {true, 0.5f}, {true, 1.5f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "pool full " << r.poolFull << ", time " << r.time);
        FeedbackScene scene;
        GameObject&   point = engine::CreateObject("Hit");
        // Ten requests use up the pool, so the timed one must be a new instance. Otherwise it
        // reuses one that was built with the life of its own, which the asked time has to
        // override.
        if (r.poolFull)
            for (int i = 0; i < 10; ++i) scene.effects->SetActiveObject(kBlood, point.transform());
        scene.Run(1); // the others began earlier: only the asked one ends at the asked time
        GameObject* effect = scene.effects->SetActiveReturnObject(kBlood, point.transform(), r.time);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(PoolOf(scene, kBlood).objectPool.size(), r.poolFull ? 11u : 10u);
        // 0.5 s gives 4 frames and 1.5 s gives 12, so the effect is checked as shown after 3 or 11
        // and as hidden one frame later.
        const int frames = static_cast<int>(r.time / 0.125f);
        scene.Run(frames - 1);
        EXPECT_TRUE(effect->ActiveSelf());
        scene.Run(1);
        EXPECT_FALSE(effect->ActiveSelf());
    }
}

TEST(EffectPools, HeldEffectsNeverHideByThemselves) {
    // Purifier steam, stink, poison whirl, protection sphere, altar dust.
    for (int id : {17, 22, 23, 31, 32}) {
        SCOPED_TRACE(id);
        FeedbackScene scene;
        GameObject&   point  = engine::CreateObject("Holder");
        GameObject*   effect = scene.effects->SetActiveReturnObject(id, point.transform());
        ASSERT_NE(effect, nullptr);
        // Without a LifeTime component nothing here counts down, so the instance stays busy until
        // its holder hides it.
        EXPECT_EQ(effect->GetComponent<LifeTime>(), nullptr);
        // Sixty frames of 1 s each, a full minute of game time.
        scene.Run(60, 1.0);
        EXPECT_TRUE(effect->ActiveSelf());
        GameObject* next = scene.effects->SetActiveReturnObject(id, point.transform());
        EXPECT_NE(next, effect) << "a held instance is never handed out again";
    }
}

TEST(EffectPools, AFollowingEffectMovesWithItsPointAndTurnsOnlyWhenAsked) {
    for (bool rotateOn : {false, true}) {
        SCOPED_TRACE(rotateOn);
        FeedbackScene scene;
        GameObject&   point = engine::CreateObject("Carried");
        point.transform().SetPosition({1.0f, 2.0f, 3.0f});
        point.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        GameObject* haze = scene.effects->SetActiveFollowObject(22, point.transform(), rotateOn);
        ASSERT_NE(haze, nullptr);
        // Kept so that the case without turning is compared with the effect's own rotation at the
        // request, whatever that was, rather than with the point's.
        const engine::Quaternion before = haze->transform().Rotation();
        EXPECT_EQ(haze->transform().Position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));

        point.transform().SetPosition({5.0f, 0.0f, 5.0f});
        point.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        scene.Run(1);
        EXPECT_EQ(haze->transform().Position(), (engine::Vector3{5.0f, 0.0f, 5.0f}));
        if (rotateOn) {
            EXPECT_EQ(haze->transform().Rotation(), point.transform().Rotation());
        } else {
            EXPECT_EQ(haze->transform().Rotation(), before);
        }

        // The point moves on to 9 while the effect is hidden; staying at 5 shows that a freed
        // instance no longer follows its old point.
        haze->SetActive(false);
        point.transform().SetPosition({9.0f, 0.0f, 9.0f});
        scene.Run(1);
        EXPECT_EQ(haze->transform().Position(), (engine::Vector3{5.0f, 0.0f, 5.0f})) << "hidden: it stops";
    }
}

TEST(EffectPools, AProjectileGetsItsTargetAndPowerWhetherReusedOrNew) {
    FeedbackScene scene;
    GameObject&   muzzle = engine::CreateObject("Muzzle");
    muzzle.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    GameObject& creature = engine::CreateObject("Creature");
    // Powers run from 10 to 15. Shots 0 to 4 take the five built instances in index order and shot
    // 5 makes a sixth, so index and shot number agree below. No frame is run in between, which
    // keeps the bullets from moving or ending before they are read.
    for (int shot = 0; shot < 6; ++shot) // pool 3 holds five
        scene.effects->SetActiveObject(3, muzzle.transform(), creature.transform(),
                                       10.0f + static_cast<float>(shot));
    ObjectPool& pool = PoolOf(scene, 3);
    ASSERT_EQ(pool.objectPool.size(), 6u);
    for (int shot = 0; shot < 6; ++shot) {
        SCOPED_TRACE(shot);
        GameObject&           bullet     = *pool.objectPool[static_cast<std::size_t>(shot)];
        const ProjectileBase* projectile = bullet.GetComponent<ProjectileBase>();
        ASSERT_NE(projectile, nullptr);
        EXPECT_TRUE(bullet.ActiveSelf());
        EXPECT_EQ(projectile->target.Get(), &creature.transform());
        EXPECT_EQ(projectile->damageAmount, 10.0f + static_cast<float>(shot));
        EXPECT_EQ(bullet.transform().Rotation(), muzzle.transform().Rotation());
    }
}

TEST(EffectPools, AnIdOutsideTheCatalogueIsLoggedAndShowsNothing) {
    FeedbackScene      scene;
    GameObject&        point = engine::CreateObject("Point");
    engine::LogCapture log;
    // Ids run from 0 to 43, so 44 is the first one past the end. The three calls cover three ways
    // of asking, and each must refuse the id with one log line.
    EXPECT_EQ(scene.effects->SetActiveReturnObject(44, point.transform()), nullptr);
    EXPECT_EQ(scene.effects->SetActiveFollowObject(-1, point.transform(), true), nullptr);
    scene.effects->SetActiveObject(99, engine::Vector3{});
    EXPECT_EQ(log.Count("effects: no effect"), 3);
}

TEST(EffectPools, AnEffectWhoseAnimationEndsHidesItself) {
    FeedbackScene scene;
    GameObject&   effect = engine::CreateObject("Sparkle");
    // The object belongs to no pool: the component hides whatever object it sits on when the call
    // named End arrives.
    effect.AddComponent<EndFalse>();
    EXPECT_EQ(engine::DeliverByName(effect, "End"), 1);
    EXPECT_FALSE(effect.ActiveSelf());
}

} // namespace
} // namespace vorrowdun
