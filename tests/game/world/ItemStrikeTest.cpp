// The items that strike the world: the nuclear missile's blast around the player and the bone
// extract's lure.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"
#include "support/ActionRun.h"
#include "support/CreatureField.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

constexpr int kMissile = 35;
constexpr int kTree    = 0;
constexpr int kRock    = 12;
constexpr int kWall    = 60;

// The near creature, the tree and the rock lie at 4, 5 and 6 units, the far creature at 13. The
// wall at 5 is well within reach, so it is spared for what it is and not for its distance. Each
// hit takes 1000, more than the tree's 500.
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
    // With the creature's own tag and layer, a search finds the limb just as it finds the body.
    // Counted per collider, the blast would take 2000 instead of 1000.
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
    // The near creature, the rock and the tree: neither the limb nor the wall adds to the count.
    EXPECT_TRUE(a.run.Saw("nuclear blast: 3 objects"));
    EXPECT_EQ(ActionRun::EffectsShown(kMissile), 0) << "back in its pool";

    // Used again: the same missile falls again and blasts once more.
    EffectMngr::instance->SetActiveObject(kMissile, player.transform());
    // A full second, enough for the whole fall. A missile that kept its old height or its list of
    // things already struck would leave the values at 4000.
    a.Frames(64);
    EXPECT_EQ(near.hp, 3000.0f);
    EXPECT_EQ(rock.hp, 3000.0f);
}

// The population's monsters standing.
int MonstersShown() {
    int n = 0;
    for (const engine::Ref<CreatureBase>& m : NPCMngr::instance->mobScriptPool)
        n += m && m->gameObject().ActiveSelf() ? 1 : 0;
    return n;
}

// The marks close in on calls at about 3, 22 and 42 s, each from a tenth of a second before to a
// tenth after.
TEST(BoneExtract, TheLureCallsTwoOrThreeMonstersThreeTimesAndGoesWithTheLastCall) {
    constexpr int          kLure = 20;
    testing::CreatureField field;
    // The player stands for over a minute among the monsters the lure calls.
    field.Untouchable();
    EffectMngr::instance->SetActiveObject(kLure, field.Player().transform());
    field.Frames(1);
    EXPECT_EQ(field.run.Notices(15), 1) << "the warning";
    struct Mark {
        double seconds; // since the use
        int    calls;
    };
    double now = 0.0;
    for (const Mark m :
         {Mark{2.9, 0}, Mark{3.1, 1}, Mark{21.9, 1}, Mark{22.1, 2}, Mark{41.9, 2}, Mark{42.1, 3}}) {
        // Runs only the time since the last mark. The single frame before the loop is not counted
        // in `now`, but 1/64 s is small beside the 0.1 s margins.
        field.Run(m.seconds - now);
        now = m.seconds;
        EXPECT_EQ(field.run.Count("lure called"), m.calls) << "at " << m.seconds << " s";
    }
    int called = 0;
    for (const std::string& line : field.run.Events())
        if (line.rfind("lure called ", 0) == 0) {
            // "lure called " is 12 characters long, so the number starts at index 12, and stoi
            // stops at the first character that is no digit.
            const int n = std::stoi(line.substr(12));
            EXPECT_TRUE(n == 2 || n == 3) << line;
            called += n;
        }
    // Three calls of two or three make 6 to 9. They match only while all those called still stand
    // and no other monster is out.
    EXPECT_EQ(MonstersShown(), called);
    EXPECT_EQ(ActionRun::EffectsShown(kLure), 0) << "gone with the third call";
    // Longer than either gap between calls, so a fourth would have come by now.
    field.Run(30.0);
    EXPECT_EQ(field.run.Count("lure called"), 3);
}

} // namespace
} // namespace vorrowdun
