// The items that strike the world: the nuclear missile's blast around the player.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"
#include "support/ActionRun.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

constexpr int kMissile = 35;
constexpr int kTree    = 0;
constexpr int kRock    = 12;
constexpr int kWall    = 60;

TEST(NuclearMissile, TheBlastAtTheGroundHitsEachCreatureRockAndTreeInReachOnceAndSparesTheRest) {
    ActionRun      a;
    PlayerCtrl&    player = a.Player();
    CreatureBase&  near   = a.Creature({4.0f, 0.0f, 0.0f}, 5000.0f);
    CreatureBase&  far    = a.Creature({13.0f, 0.0f, 0.0f}, 5000.0f);
    NaturalObject& rock   = a.Natural(kRock, {0.0f, 0.0f, -6.0f}, 5000.0f);
    NaturalObject& tree   = a.Natural(kTree, {-5.0f, 0.0f, 0.0f}, 500.0f);
    BuildItem&     wall   = a.Structure(kWall, {0.0f, 0.0f, 5.0f});
    // A second collider on the near creature: still one hit.
    engine::GameObject& limb = engine::CreateObject("Limb", &near.transform());
    limb.SetTag("Creature");
    limb.SetLayer(near.gameObject().Layer());
    limb.AddComponent<engine::Collider>(engine::BoxShape({0.5f, 0.5f, 0.5f}, {0.0f, 1.5f, 0.0f}));
    a.Frames(2);
    const float hp = player.hp, wallHp = wall.hp;

    EffectMngr::instance->SetActiveObject(kMissile, player.transform());
    // From 7 units up at 9 units a second: at the ground after 7/9 s.
    a.Frames(48); // 0.75 s
    EXPECT_EQ(near.hp, 5000.0f) << "still falling";
    a.Frames(16);
    EXPECT_EQ(near.hp, 4000.0f) << "one hit, whatever its colliders";
    EXPECT_EQ(rock.hp, 4000.0f);
    EXPECT_FALSE(tree.gameObject().ActiveSelf()) << "felled";
    EXPECT_EQ(far.hp, 5000.0f) << "out of reach";
    EXPECT_EQ(player.hp, hp);
    EXPECT_EQ(wall.hp, wallHp);
    EXPECT_TRUE(a.run.Saw("nuclear blast: 3 objects"));
    EXPECT_EQ(ActionRun::EffectsShown(kMissile), 0) << "back in its pool";

    // Used again: the same missile falls again and blasts once more.
    EffectMngr::instance->SetActiveObject(kMissile, player.transform());
    a.Frames(64);
    EXPECT_EQ(near.hp, 3000.0f);
    EXPECT_EQ(rock.hp, 3000.0f);
}

} // namespace
} // namespace vorrowdun
