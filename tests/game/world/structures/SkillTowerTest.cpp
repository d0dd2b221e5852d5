// The skill towers the player casts: the healing tower healing structures and the player, the
// weakening towers weakening creatures in range, their work time and their cool-down.
#include "engine/core/GameObject.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/structures/AtkPowerNerfTower.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "game/world/structures/SkillTowerBase.h"
#include "support/ActionRun.h"
#include "support/CreatureField.h"
#include "support/Structures.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

constexpr int kSpeedTower = 78; // creatures at half speed
constexpr int kPowerTower = 79; // creatures' blows at 70 %
constexpr int kHealTower  = 80; // 10 % of the maximum HP a pulse
constexpr int kWall       = 60; // 800 HP
constexpr int kReady      = 33; // the effect that shows the tower ready again

constexpr Vector3 kTowerAt{0.0f, 0.0f, 3.0f}; // the player at the origin stands in its range

// The script is looked for among the tower's children too, and the result is dereferenced at once,
// so pass only a structure that carries a skill script.
SkillTowerBase& SkillOf(BuildItem& tower) {
    return *tower.gameObject().GetComponentInChildren<SkillTowerBase>();
}

// Runs the frames up to `seconds` after the cast.
struct Clock {
    ActionRun& a;
    double     now = 0.0;
    void       To(double seconds) {
              // Adding 0.5 before the cast rounds to the nearest whole frame. The clock then
              // advances by the frames really run, not by the seconds asked for, so rounding does
              // not pile up over a chain of calls. Times must not go backwards.
              const int frames = static_cast<int>((seconds - now) / ActionRun::kFine + 0.5);
              a.Frames(frames);
              now += frames * ActionRun::kFine;
    }
};

TEST(SkillTowers, TheHealingTowerPulsesEveryTwoSecondsForThirtyThenCoolsDownToSixty) {
    ActionRun       a;
    PlayerCtrl&     player = a.Player();
    BuildItem&      tower  = a.Structure(kHealTower, kTowerAt);
    SkillTowerBase& skill  = SkillOf(tower);
    a.Frames(2);
    // A maximum of 1000 makes each pulse exactly 100 HP. Starting from 1, the pulses at 0, 2, 4, 6
    // and 8 s give 1 + 5 * 100 = 501 by 8.1 s.
    player.hp_Max = 1000.0f;
    player.hp     = 1.0f;
    skill.CastSkill();
    Clock clock{a};
    EXPECT_EQ(player.hp, 101.0f) << "the first pulse comes with the cast";
    EXPECT_FALSE(skill.possible);
    clock.To(8.1);
    EXPECT_EQ(player.hp, 501.0f) << "every 2 s";
    skill.CastSkill();
    clock.To(8.2);
    EXPECT_EQ(player.hp, 501.0f) << "cast again while working: nothing";
    clock.To(29.0);
    // Set back after the pulse at 28 s, so a pulse sent at 30 s would show as 101.
    player.hp = 1.0f;
    clock.To(32.0);
    EXPECT_EQ(player.hp, 1.0f) << "the pulse due as the 30 s end is not sent";
    EXPECT_FALSE(skill.attacking);
    // The two checks at 59.9 and 60.1 s bracket the end of the cool-down, which counts from the
    // cast and not from the end of the work at 30 s.
    clock.To(59.9);
    EXPECT_FALSE(skill.possible) << "cooling down";
    EXPECT_FALSE(skill.coolTimeSignObj->ActiveSelf());
    EXPECT_EQ(ActionRun::EffectsShown(kReady), 0);
    clock.To(60.1);
    EXPECT_TRUE(skill.possible) << "ready 60 s after the cast";
    EXPECT_TRUE(skill.coolTimeSignObj->ActiveSelf());
    EXPECT_EQ(ActionRun::EffectsShown(kReady), 1);
}

TEST(SkillTowers, AStructureHealedPastItsMaximumStopsAtItAndAPlayerOutOfRangeIsNotHealed) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    BuildItem&  tower  = a.Structure(kHealTower, {0.0f, 0.0f, 9.0f});
    BuildItem&  wall   = a.Structure(kWall, {2.0f, 0.0f, 9.0f});
    // 800 - 40 leaves 760, and a pulse of 80 would reach 840, so the wall can only end at 800 if
    // the heal is capped.
    wall.Hurt(40.0f); // 95 %
    a.Frames(2);
    // Half health leaves room to heal, so an unchanged value means that no pulse reached the
    // player and not that the player was full.
    const float hp = player.hp = player.hp_Max * 0.5f;
    SkillOf(tower).CastSkill();
    a.Frames(1);
    EXPECT_EQ(wall.hp, 800.0f);
    EXPECT_FALSE(wall.hpBarObj->ActiveSelf()) << "whole again: the bar hides";
    EXPECT_EQ(player.hp, hp) << "9 units away";
}

TEST(SkillTowers, TakenApartWhileWorkingItStopsAndPlacedAgainItIsReady) {
    ActionRun       a;
    PlayerCtrl&     player = a.Player();
    BuildItem&      tower  = a.Structure(kHealTower, kTowerAt);
    SkillTowerBase& skill  = SkillOf(tower);
    a.Frames(2);
    player.hp_Max = 1000.0f;
    skill.CastSkill();
    a.Frames(8);
    BuildMngr::instance->OffBuildObject(tower.buildIndex);
    player.hp = 1.0f;
    // Longer than two pulse intervals, so a tower still working while hidden would have healed the
    // player by now.
    a.Frames(5 * 64);
    EXPECT_EQ(player.hp, 1.0f) << "no more pulses";
    BuildMngr::instance->OnBuildObject(tower.item, kTowerAt);
    // Placing the same item shows the hidden tower again instead of making a second one, so the
    // references to the tower and its skill still point at the one in use.
    ASSERT_TRUE(tower.gameObject().ActiveSelf());
    EXPECT_TRUE(skill.possible);
    EXPECT_TRUE(skill.coolTimeSignObj->ActiveSelf());
    skill.CastSkill();
    // The new cast pulses at once, 1 + 100, though the 60 s of the first cast have not run out.
    EXPECT_EQ(player.hp, 101.0f);
}

TEST(SkillTowers, TheWeakeningTowersWeakenCreaturesInRangeUntilFiveSecondsAfterTheLastPulse) {
    constexpr int kGreenZombie = 17;
    struct Row {
        int         tower;
        const char* what;
    };
    // Each row gets a field of its own, so the weakening from one tower cannot carry over into the
    // other's checks.
    for (const Row row : {Row{kPowerTower, "power"}, Row{kSpeedTower, "speed"}}) {
        SCOPED_TRACE(row.what);
        testing::CreatureField field;
        field.Untouchable();
        BuildItem&      tower  = testing::PlaceStructure(row.tower, {0.0f, 0.0f, 2.0f});
        SkillTowerBase& skill  = SkillOf(tower);
        CreatureBase&   zombie = field.Release(kGreenZombie, {1.0f, 0.0f, 4.0f});
        field.Frames(4);
        // Weakened from its own row's values.
        const Creature& own      = zombie.creature;
        const bool      slows    = row.tower == kSpeedTower;
        // Reads the flag anew at each call, so the same check serves before and after the effect
        // runs out.
        const auto      weakened = [&] { return slows ? zombie.atkSpeedDown : zombie.atkPowerDown; };
        skill.CastSkill();
        ASSERT_TRUE(weakened());
        if (slows)
            EXPECT_EQ(zombie.runSpeed, own.runSpeed * 0.5f);
        else
            EXPECT_EQ(zombie.atkPower, own.atkPower * 0.7f);
        // Pulses come at 0, 2 and so on up to 28 s, and the last one holds until 33 s. The checks
        // at 32.5 and 34 s lie on either side of that.
        field.Run(29.0);
        EXPECT_TRUE(weakened()) << "kept weakened by the pulses";
        field.Run(3.5); // 4.5 s after the last pulse, at 28 s
        EXPECT_TRUE(weakened()) << "for 5 s after the last pulse";
        field.Run(1.5);
        EXPECT_FALSE(weakened()) << "itself again";
        if (!slows) {
            EXPECT_NE(zombie.atkPower, own.atkPower * 0.7f);
        }
    }
}

TEST(SkillTowers, AWeakeningTowerDropsACreatureHiddenAliveAndNeverWeakensItUnseen) {
    testing::CreatureField field;
    field.Untouchable();
    BuildItem&    tower  = testing::PlaceStructure(kPowerTower, {0.0f, 0.0f, 2.0f});
    // The cast is unchecked and holds only because this tower's skill is of that type; another
    // tower id here would be undefined behaviour.
    auto&         skill  = static_cast<AtkPowerNerfTower&>(SkillOf(tower));
    CreatureBase& zombie = field.Release(17, {1.0f, 0.0f, 4.0f});
    field.Frames(4);
    // The creature must be in the list first, or finding the list empty after the cast would prove
    // nothing.
    ASSERT_EQ(skill.creatureBaseList.size(), 1u);
    zombie.gameObject().SetActive(false); // sent away while alive, without an exit
    skill.CastSkill();
    // No frame runs between the cast and this check, so the cast itself has to clear out the
    // hidden creature.
    EXPECT_TRUE(skill.creatureBaseList.empty());
    EXPECT_FALSE(zombie.atkPowerDown);
}

} // namespace
} // namespace vorrowdun
