// The view scan: which collider becomes the player's target, pickups and warm objects met on the
// way, the target sign, and the structure button it brings up and takes away.
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/core/player/FieldOfView.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/inventory/UIMngr.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"
#include "support/ActionRun.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::ActionRun;

// Returns the scanner and does not scan by itself: callers run FindVisibleTargets when they want a
// scan, or read its state.
FieldOfView& Scan() {
    return *engine::FindWithTag("Player")->GetComponent<FieldOfView>();
}

// The one sign object the scanner moves from target to target, so its place and active state show
// what the scan last decided.
GameObject& Sign() {
    return *Scan().targetSign;
}

bool ButtonShown() {
    return UIMngr::instance->addActButton->ActiveSelf();
}

// Counts the calls a pickup on the ground gets.
struct Pickup : engine::Component {
    int  calls = 0;
    void OnCreate() override {
        OnMessage("CallMovingEatItem", [this] { ++calls; });
    }
};

TEST(ViewScan, TheNearestColliderInTheConeBecomesTheTarget) {
    enum class K { Tree, Rock, Creature, Wall, Tent };
    struct Thing {
        K       kind;
        Vector3 at;
    };
    // The point lies 2 units away, at (2 sin 70°, 2 cos 70°) = (1.879, 0.684). That is no farther
    // than things other rows do find, so it is the angle that rules it out.
    const float kOff = 2.0f * 0.9397f; // 70 degrees off the facing, outside the 60 of each side
    const struct {
        const char*        what;
        // The item id held during the scan, -1 for bare hands. What is held decides which kinds
        // are passed over.
        int                hand;
        std::vector<Thing> things;
        int                target; // index into things, -1 none
    } rows[] = {
        {"nearest wins", -1, {{K::Rock, {0, 0, 2.5f}}, {K::Tree, {0, 0, 2}}}, 1},
        {"a tie goes to the one met first", -1, {{K::Tree, {1, 0, 2}}, {K::Rock, {-1, 0, 2}}}, 0},
        {"outside the cone", -1, {{K::Tree, {kOff, 0, 0.684f}}}, -1},
        {"behind", -1, {{K::Creature, {0, 0, -2}}}, -1},
        {"a sword passes over walls", 26, {{K::Wall, {0, 0, 1}}, {K::Tree, {0, 0, 2.5f}}}, 1},
        {"but not over other structures", 26, {{K::Tent, {0, 0, 1}}, {K::Tree, {0, 0, 2.5f}}}, 0},
        {"the wrench passes over creatures", 44, {{K::Creature, {0, 0, 1}}, {K::Tent, {0, 0, 2}}}, 1},
        {"bare hands take the creature", -1, {{K::Creature, {0, 0, 1}}, {K::Tent, {0, 0, 2}}}, 0},
    };
    // The run is shared by the rows, so the things of one row have to be switched off before the
    // next row scans.
    ActionRun a;
    for (const auto& r : rows) {
        a.Hold(r.hand);
        std::vector<GameObject*> made;
        // Made in the row's order, so that target can index made. The tie row relies on it too:
        // both things are equally far, and the one made first is expected.
        for (const Thing& t : r.things) {
            switch (t.kind) {
            case K::Tree:
                made.push_back(&a.Natural(0, t.at).gameObject());
                break;
            case K::Rock:
                made.push_back(&a.Natural(12, t.at).gameObject());
                break;
            case K::Creature:
                made.push_back(&a.Creature(t.at).gameObject());
                break;
            case K::Wall:
                // Wall and tent are both structures and differ in their id, which is what the
                // sword rows turn on: the wall is passed over, the tent is not.
                made.push_back(&a.Structure(60, t.at).gameObject());
                break;
            case K::Tent:
                made.push_back(&a.Structure(45, t.at).gameObject());
                break;
            }
        }
        Scan().FindVisibleTargets();
        // The sign is tested before the cast, because -1 turned into a size would index far past
        // the end.
        GameObject* want = r.target < 0 ? nullptr : made[static_cast<std::size_t>(r.target)];
        EXPECT_EQ(a.Player().targetObj.Get(), want) << r.what;
        for (GameObject* thing : made) thing->SetActive(false); // out of the next row's way
    }
}

TEST(ViewScan, PickupsAreCalledOverAndWarmObjectsWarmAtEveryScan) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    GameObject& item   = engine::CreateObject("Dropped");
    item.SetLayer(21);
    item.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    item.AddComponent<engine::Collider>(engine::SphereShape(0.2f));
    Pickup&    pickup   = item.AddComponent<Pickup>();
    BuildItem& campfire = a.Structure(46, {0.0f, 0.0f, -1.5f}); // behind the player
    player.heat         = 100.0f;
    // Two scans with no time between them: the pickup is called by both, while the campfire gives
    // its 3 heat once and then has to cool down.
    Scan().FindVisibleTargets();
    Scan().FindVisibleTargets();
    EXPECT_EQ(pickup.calls, 2);
    EXPECT_EQ(player.targetObj.Get(), nullptr) << "neither a pickup nor what is behind is aimed at";
    EXPECT_FLOAT_EQ(player.heat, 103.0f) << "once, then the campfire cools down for 4 s";
    // Once the 4 s are over the fire warms again. The heat is up by 3 for one more warming, not by
    // 3 for each scan made meanwhile.
    a.run.Run(4.0);
    Scan().FindVisibleTargets();
    EXPECT_FLOAT_EQ(player.heat, 106.0f);
    // The player looks along the reverse of Forward, so turning Forward to +z makes it face -z,
    // where the campfire stands.
    player.transform().SetRotation(engine::Quaternion::LookRotation({0.0f, 0.0f, 1.0f})); // turn round
    // No scan is called by hand here: the player's own repeated scan finds the fire within this
    // quarter second.
    a.run.Run(0.25);
    EXPECT_EQ(player.targetObj.Get(), &campfire.gameObject()) << "a warm object can be the target";
    EXPECT_EQ(UIMngr::instance->nearStructureID, 46);
}

TEST(ViewScan, TheStructureButtonFollowsTheTarget) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    BuildItem&  bank   = a.Structure(52, {0.0f, 0.0f, 2.0f});
    Scan().FindVisibleTargets();
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(UIMngr::instance->nearStructureID, 52);
    EXPECT_EQ(UIMngr::instance->nearStructureGO.Get(), &bank.gameObject());
    EXPECT_TRUE(Sign().ActiveSelf());
    EXPECT_EQ(Sign().GetTransform().Position(), bank.transform().Position());

    // A creature walks in front: it takes the target and the sign, the button stays the bank's.
    CreatureBase& wolf = a.Creature({0.0f, 0.0f, 1.0f});
    Scan().FindVisibleTargets();
    EXPECT_EQ(player.targetObj.Get(), &wolf.gameObject());
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(UIMngr::instance->nearStructureGO.Get(), &bank.gameObject());
    // Moved without a new scan, so it has to be the frame update that carries the sign along.
    wolf.transform().SetPosition({0.5f, 0.0f, 1.0f});
    a.Frames(1);
    EXPECT_EQ(Sign().GetTransform().Position(), wolf.transform().Position()) << "the sign follows a creature";

    // Nothing around at all: the target goes, the sign and the button stay.
    player.transform().SetPosition({40.0f, 0.0f, -40.0f});
    Scan().FindVisibleTargets();
    EXPECT_EQ(player.targetObj.Get(), nullptr);
    EXPECT_TRUE(Sign().ActiveSelf());
    EXPECT_TRUE(ButtonShown());

    // Only a tree: the button goes.
    NaturalObject& tree = a.Natural(0, {40.0f, 0.0f, -38.0f});
    Scan().FindVisibleTargets();
    EXPECT_EQ(player.targetObj.Get(), &tree.gameObject());
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(UIMngr::instance->nearStructureGO.Get(), nullptr);
    EXPECT_EQ(Sign().GetTransform().Position(), tree.transform().Position());

    // Something around but nothing in front: the sign goes too.
    player.transform().SetRotation(engine::Quaternion::LookRotation({0.0f, 0.0f, 1.0f}));
    Scan().FindVisibleTargets();
    EXPECT_EQ(player.targetObj.Get(), nullptr);
    EXPECT_FALSE(Sign().ActiveSelf());
}

// A collider tagged as a structure whose object lacks the structure's component: the scan aims
// at it and goes no further, so the button stays the bank's.
TEST(ViewScan, AStructureWithoutItsComponentIsAimedAtAndLeavesTheButtonAsItWas) {
    ActionRun   a;
    BuildItem&  bank = a.Structure(52, {0.0f, 0.0f, 2.0f});
    GameObject& bare = engine::CreateObject("Bare");
    // Tag and layer let the scan take this object for a structure, though it has no BuildItem to
    // read an id from.
    bare.SetTag("Structure");
    bare.SetLayer(15);
    bare.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    bare.AddComponent<engine::Collider>(engine::BoxShape());
    // Switched off for the first scan, so that the bank is found and remembered. Switched on
    // later, it is the nearer one, at 1 against 2.
    bare.SetActive(false);
    Scan().FindVisibleTargets();
    ASSERT_TRUE(ButtonShown());
    bare.SetActive(true);
    Scan().FindVisibleTargets();
    EXPECT_EQ(a.Player().targetObj.Get(), &bare);
    EXPECT_EQ(Sign().GetTransform().Position(), bare.GetTransform().Position());
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(UIMngr::instance->nearStructureGO.Get(), &bank.gameObject());
}

TEST(ViewScan, TheSignLetsGoOfAKilledCreatureAndNothingIsScannedForTheDead) {
    ActionRun     a;
    PlayerCtrl&   player = a.Player();
    CreatureBase& wolf   = a.Creature({0.0f, 0.0f, 2.0f});
    a.run.Run(0.25);
    ASSERT_EQ(player.targetObj.Get(), &wolf.gameObject());
    // movingSign is set while the sign follows a creature. It has to be dropped after the kill, or
    // the sign would go on following a dead target.
    ASSERT_TRUE(Scan().movingSign);
    wolf.Hurt(5000.0f);
    a.run.Run(0.25);
    EXPECT_FALSE(Scan().movingSign) << "the next scan finds nothing of a killed creature";
    EXPECT_EQ(player.targetObj.Get(), nullptr);

    // The flag is cleared by hand, so none of what a real death brings is mixed in and just the
    // scan's own check of it is seen.
    player.isLive   = false;
    BuildItem& tent = a.Structure(45, {0.0f, 0.0f, 1.0f});
    // Twice the quarter second that was enough for a scan above, with a tent right in front.
    a.run.Run(0.5);
    EXPECT_NE(player.targetObj.Get(), &tent.gameObject()) << "the dead do not look around";
    EXPECT_FALSE(ButtonShown());
    player.isLive = true;
}

} // namespace
} // namespace vorrowdun
