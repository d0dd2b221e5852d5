// How animals and zombies behave: an animal hit flees or fights back and runs home past its
// leash; a zombie walled off from the player turns on the trees the player planted, keeps going
// for the structure it once picked, and catches up when it falls too far behind.
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/world/creatures/AnimalCtrl.h"
#include "game/world/creatures/MonsterCtrl.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"
#include "support/CreatureField.h"
#include "support/Naturals.h"
#include "support/Structures.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::CreatureField;
using State = CreatureBase::CreatureState;

constexpr int kRabbit   = 33; // Rabbit_Black: runs away, run speed 3
constexpr int kPig      = 4;  // Pig_Black: fights, reach 2.2, gives up beyond 6.5, leash 22
constexpr int kGreen    = 17; // ZB_Green: finds within 3.5, leash 35
constexpr int kToPlayer = 0;  // a release draw of 0..10 below 8 sends a zombie for the player
constexpr int kToBuild  = 9;  // ... and from 8 on for a structure
constexpr int kWoodDoor = 54;
constexpr int kWoodWall = 60;

TEST(AnimalProvoked, AHitAnimalFleesOrFightsBackAsItsKindDoes) {
    {
        CreatureField f;
        AnimalCtrl&   rabbit = static_cast<AnimalCtrl&>(f.Release(kRabbit, {3.0f, 0.0f, 0.0f}));
        ASSERT_TRUE(rabbit.runAway);
        rabbit.Hurt(1.0f);
        EXPECT_TRUE(rabbit.beginTracing);
        EXPECT_EQ(rabbit.target.Get(), rabbit.curWaypointTr.Get()) << "away to a point of its own";
        f.Run(1.1);
        EXPECT_EQ(rabbit.creatureState, State::Trace);
        EXPECT_EQ(rabbit.agent->Speed(), 3.0f) << "at a run";
        for (int i = 0; i < 30 * 64 && !f.run.Saw("creature 33 fled"); ++i) f.Frames(1);
        EXPECT_TRUE(f.run.Saw("creature 33 fled"));
        EXPECT_EQ(f.Player().hp, 150.0f) << "it never struck";
    }
    {
        CreatureField f;
        AnimalCtrl&   pig = static_cast<AnimalCtrl&>(f.Release(kPig, {3.0f, 0.0f, 0.0f}));
        ASSERT_FALSE(pig.runAway);
        pig.Hurt(1.0f);
        EXPECT_EQ(pig.target.Get(), &f.Player().transform());
        f.Run(3.0);
        EXPECT_LT(f.Player().hp, 150.0f) << "it struck back";
    }
}

TEST(AnimalProvoked, AChaseTooFarFromWhereItBeganSendsTheAnimalHomeAtARun) {
    CreatureField f;
    f.Untouchable();
    const Vector3 home{2.0f, 0.0f, 0.0f};
    AnimalCtrl&   pig = static_cast<AnimalCtrl&>(f.Release(kPig, home));
    pig.Hurt(1.0f);
    // The player walks off along -x, a little slower than the pig runs.
    bool leashed = false;
    for (int i = 0; i < 20 * 64 && !leashed; ++i) {
        f.Player().transform().Translate({-2.5f / 64.0f, 0.0f, 0.0f});
        f.Frames(1);
        leashed = pig.goBack;
    }
    ASSERT_TRUE(leashed);
    EXPECT_FALSE(pig.beginTracing);
    EXPECT_GT(engine::Distance(pig.transform().Position(), home), 22.0f);
    f.Run(1.0);
    EXPECT_EQ(pig.agent->Speed(), 3.0f) << "home at a run";
    EXPECT_EQ(pig.agent->Destination(), home);
    for (int i = 0; i < 20 * 64 && pig.goBack; ++i) f.Frames(1);
    EXPECT_FALSE(pig.goBack) << "home again";
    EXPECT_LE(engine::Distance(pig.transform().Position(), home), 2.2f);
    f.Run(1.0);
    EXPECT_EQ(pig.creatureState, State::Idle);
}

TEST(ZombieTargets, AZombieWalledOffFromThePlayerTurnsOnATreeThePlayerPlanted) {
    for (const bool walled : {true, false}) {
        SCOPED_TRACE(walled ? "the player walled in" : "the way open");
        CreatureField f;
        f.Untouchable();
        if (walled)
            for (int x = -3; x <= 3; ++x)
                for (int z = -3; z <= 3; ++z)
                    if (std::abs(x) == 3 || std::abs(z) == 3)
                        testing::PlaceStructure(kWoodDoor,
                                                {static_cast<float>(x), 0.0f, static_cast<float>(z)});
        NaturalMngr::instance->OnTreeObject(0, {10.0f, 0.0f, 1.5f});
        NaturalObject* tree = NaturalMngr::instance->userCreatedTreePool.back().Get();
        f.Frames(1);
        ASSERT_TRUE(tree->userCreated);
        const float full = tree->hp;
        engine::Random::ScriptInts({kToPlayer});
        MonsterCtrl& zombie = static_cast<MonsterCtrl&>(f.Release(kGreen, {13.0f, 0.0f, 0.0f}));
        bool         aimed  = false;
        for (int i = 0; i < 8 * 64 && tree->hp == full; ++i) {
            f.Frames(1);
            aimed = aimed || zombie.nearTreeTarget.Get() == &tree->gameObject();
        }
        EXPECT_EQ(aimed, walled) << "trees are only for a zombie that cannot reach the player";
        EXPECT_FLOAT_EQ(tree->hp, walled ? full - 5.0f * 25.0f * 1.6f : full)
            << "five times its attack a blow";
    }
}

TEST(ZombieTargets, AZombieReleasedAgainGoesForTheStructureItOncePickedEvenWhenItDrawsThePlayer) {
    CreatureField f;
    BuildItem&    wall = testing::PlaceStructure(kWoodWall, {25.0f, 0.0f, -20.0f});
    // From 8 on the zombie picks a structure: the one at pool place 0.
    engine::Random::ScriptInts({kToBuild, 0});
    MonsterCtrl& zombie = static_cast<MonsterCtrl&>(f.Release(kGreen, {0.0f, 0.0f, 15.0f}));
    ASSERT_EQ(zombie.firstBuildObj.Get(), &wall.gameObject());
    zombie.ForceDeath();
    f.Run(4.5);
    ASSERT_FALSE(zombie.gameObject().ActiveSelf());
    engine::Random::ScriptInts({kToPlayer});
    f.Release(kGreen, {0.0f, 0.0f, 15.0f});
    f.Run(1.2);
    EXPECT_EQ(zombie.firstBuildObj.Get(), &wall.gameObject()) << "kept from its last life";
    EXPECT_EQ(zombie.target.Get(), &wall.transform());
    EXPECT_EQ(zombie.agent->Destination(), wall.transform().Position());
}

TEST(ZombieTargets, AZombieFallenPastItsLeashJumpsNearThePlayerUnlessItHasAStructureToGoFor) {
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "a structure picked" : "nothing picked");
        CreatureField f;
        const Vector3 far{40.0f, 0.0f, 0.0f}; // beyond the leash of 35
        if (picked) {
            testing::PlaceStructure(kWoodWall, {60.0f, 0.0f, 0.0f});
            engine::Random::ScriptInts({kToBuild, 0});
        } else {
            engine::Random::ScriptInts({kToPlayer});
        }
        // Released on the ring, it has its target; then it falls behind.
        CreatureBase& zombie = f.Release(kGreen, {20.0f, 0.0f, 0.0f});
        zombie.transform().SetPosition(far);
        f.Run(1.1);
        const float out = engine::Distance(zombie.transform().Position(), f.Player().transform().Position());
        if (picked) {
            EXPECT_GT(out, 35.0f) << "it walks on to its structure";
        } else {
            EXPECT_GE(out, 14.0f) << "a point of the ring around the player";
            EXPECT_LE(out, 21.0f);
        }
    }
}

} // namespace
} // namespace vorrowdun
