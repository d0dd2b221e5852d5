// Items and coins on the ground: the pools that grow by one, throws that settle and become
// pickable after 1.2 s, the glide to a player within 3 units and the pickup, what finds no room
// staying there until a slot frees, coin piles worth their amount plus 0 to 5, cooking on a
// campfire, the creatures' chance drops, and key R only as a debugging aid.
#include "support/Ground.h"

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "game/core/run/GameMngr.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/DroppedCoin.h"
#include "game/inventory/DroppedItem.h"
#include "game/inventory/Inventory.h"
#include "support/BagRun.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using testing::BagRun;

// Throws go through DropItemMngr, which hands out hidden pool members and grows when none is free;
// the game is then advanced frame by frame so that settling, gliding and pickup happen in its own
// updates. Items thrown without a position land within the player's reach, while those thrown at
// (10, 0.5, 10) are meant to stay where they are. Random numbers are scripted before the call that
// draws them. The inventory's emptyInven flag links both sides: while it is false, items on the
// ground do not glide.
constexpr int    kWood  = 5;
constexpr int    kSword = 26;
constexpr double kFine  = testing::ActionRun::kFine;

// Read from the instance at each call, because every case starts a run of its own.
DropItemMngr& Drops() {
    return *DropItemMngr::instance;
}

// The ground item that carries item `id` and is shown; throws when there is none.
DroppedItem& GroundItem(int id) {
    // The pool keeps its hidden members, so one counts only while it is shown. With several of the
    // same id, the first in pool order is returned.
    for (const auto& ground : Drops().dropItemScriptPool)
        if (ground && ground->gameObject().ActiveSelf() && ground->item.itemID == id) return *ground;
    throw std::logic_error("nothing of that id lies on the ground");
}

// A stack as it would lie on the ground: the catalogue's values with only the count replaced.
Item Loose(int id, int count) {
    Item item      = Drops().GetItem(id).FreshCopy();
    item.itemValue = count;
    return item;
}

TEST(GroundPools, TwentyOneThrowsUseThePoolOfTwentyAndOneMore) {
    BagRun b;
    EXPECT_EQ(Drops().poolLength, 20);
    EXPECT_EQ(Drops().coinPoolLength, 10);
    // No frame passes between the throws, so nothing is picked up and no member becomes free
    // again. The 21st throw has to add a member, whose index is 20.
    for (int i = 0; i < 21; ++i) Drops().DropItem(kWood);
    EXPECT_EQ(Drops().poolLength, 21);
    EXPECT_EQ(Drops().dropItemScriptPool.size(), 21u);
    EXPECT_EQ(testing::GroundCount(kWood), 21) << "none lost for want of a free member";
    EXPECT_EQ(Drops().dropItemScriptPool.back()->index, 20);
    for (int i = 0; i < 11; ++i) Drops().DropCoin(1, {20.0f, 0.0f, 20.0f});
    EXPECT_EQ(Drops().coinPoolLength, 11);
    EXPECT_EQ(DropItemMngr::Summary()["coinPiles"], 11);
}

TEST(GroundItems, AThrownItemSettlesIsDrawnInAndPickedUpOnce) {
    BagRun b;
    Drops().DropItem(kWood);
    // The reference stays on the same pool member for its whole way, so after the pickup it shows
    // that very member hidden.
    DroppedItem& wood = GroundItem(kWood);
    EXPECT_FALSE(wood.dropped);
    EXPECT_FALSE(wood.rigidbody->Kinematic());
    b.a.Frames(70); // 1.09 s: not yet
    EXPECT_FALSE(wood.dropped);
    EXPECT_TRUE(wood.gameObject().ActiveSelf());
    // Ten more frames make 80, or 1.25 s at 64 a second, just past the 1.2 s.
    b.a.Frames(10);
    EXPECT_TRUE(wood.dropped);
    EXPECT_TRUE(wood.rigidbody->Kinematic()) << "settled low enough";
    EXPECT_TRUE(wood.sphereCollider->Trigger());
    b.a.run.Run(1.0, kFine);
    EXPECT_FALSE(wood.gameObject().ActiveSelf());
    EXPECT_EQ(b.Units(kWood), 1);
    EXPECT_EQ(b.a.run.Count("picked up 1 \u00d7 item 5"), 1);
    // Counted once more without amount and id, so that a second pickup of anything else would show
    // too.
    EXPECT_EQ(b.a.run.Count("picked up"), 1);

    // Beyond 3 units the message starts no glide.
    Drops().DropItem(kWood, {0.0f, 0.5f, 6.0f});
    // Long enough for the item to settle, so that it is the distance of 6 units that stops the
    // glide and not the throw still going on.
    b.a.run.Run(1.5, kFine);
    GroundItem(kWood).CallMovingEatItem();
    EXPECT_FALSE(GroundItem(kWood).moving);
}

TEST(GroundItems, WhatFindsNoRoomStaysUntilASlotFrees) {
    BagRun b;
    b.Put(0, kWood, 97);
    b.Fill(1);
    Drops().DropItem(Loose(kWood, 5));
    b.a.run.Run(2.0, kFine);
    // 97 + 2 = 99 fills the only wood stack, and since every other slot is taken the remaining 3
    // go back to the ground.
    EXPECT_EQ(b.At(0).itemValue, 99) << "two of the five fit";
    ASSERT_EQ(testing::ShownGroundItems().size(), 1u) << "the other three are thrown again";
    EXPECT_EQ(testing::ShownGroundItems()[0].itemValue, 3);
    EXPECT_FALSE(b.bag.emptyInven);
    b.a.run.Run(3.0, kFine);
    EXPECT_FALSE(GroundItem(kWood).moving) << "nowhere to go: it does not glide";
    // The message names the 5 that were offered, although only 2 of them stayed in the inventory.
    EXPECT_EQ(b.a.run.Count("picked up 5 \u00d7 item 5"), 1);

    // Freeing a slot is enough to start the waiting item again: within a second it glides in and
    // takes slot 12.
    b.bag.DeleteItem(12);
    b.a.run.Run(1.0, kFine);
    EXPECT_TRUE(testing::ShownGroundItems().empty());
    EXPECT_EQ(b.At(12).itemID, kWood);
    EXPECT_EQ(b.At(12).itemValue, 3);
    EXPECT_EQ(b.a.run.Count("picked up 3 \u00d7 item 5"), 1);
}

TEST(GroundItems, OneThatDoesNotFitTellsSoOnceAndStays) {
    BagRun b;
    b.Fill(0);
    // The flag starts true although the inventory is full, so the sword does try once. That failed
    // try gives the notice and clears the flag, which keeps it from trying again for the rest of
    // the 4 s.
    ASSERT_TRUE(b.bag.emptyInven) << "nothing has found the inventory full yet";
    Drops().DropItem(kSword);
    b.a.run.Run(4.0, kFine);
    EXPECT_EQ(b.a.run.Notices(1), 1) << "no room, once";
    EXPECT_EQ(testing::GroundCount(kSword), 1);
    EXPECT_FALSE(GroundItem(kSword).moving);
}

TEST(GroundItems, AStructureOnTheGroundStandsTheSameWayEachTime) {
    BagRun b;
    for (int round = 0; round < 2; ++round) {
        Drops().DropItem(60, {10.0f, 0.5f, 10.0f});
        DroppedItem& wall = GroundItem(60);
        EXPECT_EQ(wall.index, 0) << "the same pool member each time";
        EXPECT_EQ(wall.transform().Rotation(), engine::Quaternion::FromEuler({-50.0f, 90.0f, 0.0f})) << round;
        EXPECT_EQ(wall.transform().LocalScale(), (engine::Vector3{0.6f, 0.6f, 0.6f}));
        // Hiding the wall frees member 0 for the next round, which then finds the rotation of the
        // first one still on it. A tilt added to the old rotation instead of replacing it would
        // differ in round 1.
        wall.gameObject().SetActive(false);
    }
    Drops().DropItem(kWood, {10.0f, 0.5f, 10.0f});
    // Plain items have to clear the tilt and the 0.6 scale that a wall may have left on a reused
    // member.
    EXPECT_EQ(GroundItem(kWood).transform().Rotation(), engine::Quaternion());
    EXPECT_EQ(GroundItem(kWood).transform().LocalScale(), engine::Vector3::One());
}

TEST(GroundItems, RawMeatOrFishOnAFireCooksIntoOnePiece) {
    BagRun                b;
    const engine::Vector3 fire{10.0f, 0.5f, 10.0f};
    // A stack of 5 raw pieces shows that the count is not carried over: it is replaced by a single
    // 84.
    Drops().DropItem(Loose(83, 5), fire);
    EXPECT_TRUE(GroundItem(83).CookingItem());
    EXPECT_EQ(testing::ShownGroundIds(), std::vector<int>{84});
    EXPECT_EQ(GroundItem(84).item.itemValue, 1) << "one cooked piece whatever the count";
    Drops().DropItem(kWood, fire);
    // What cannot be cooked answers false and must not be used up by the fire.
    EXPECT_FALSE(GroundItem(kWood).CookingItem());
    EXPECT_EQ(testing::GroundCount(kWood), 1);
}

TEST(GroundItems, ACreaturesExtraDropsComeEachWithSevenChancesInAHundredAndOne) {
    BagRun b;
    // One number is drawn per id, in order, and the id drops when it is below 7. So 6 drops the
    // wood, 7 leaves out id 6, and 0 drops id 7.
    engine::Random::ScriptInts({6, 7, 0});
    Drops().RandomDropItem({kWood, 6, 7}, {10.0f, 0.5f, 10.0f});
    EXPECT_EQ(testing::ShownGroundIds(), (std::vector<int>{kWood, 7}));
}

TEST(GroundCoins, APileIsWorthItsAmountAndUpToFiveMoreAndPaysWhenReached) {
    // The two ends of the random extra, giving piles worth 10 and 15.
    const struct { int extra; } rows[] = {{0}, {5}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.extra);
        BagRun b;
        engine::Random::ScriptInts({r.extra});
        Drops().DropCoin(10, {0.0f, 0.0f, 1.5f});
        // The worth is fixed when the pile is thrown, before anybody reaches it.
        EXPECT_EQ(DropItemMngr::Summary()["coins"], 10 + r.extra);
        // Picked up, the coins fly to the counter and are in when they reach it.
        b.a.run.Run(3.0, kFine);
        EXPECT_EQ(b.a.run.Game().secretCoin.GetInt(), 10 + r.extra);
        EXPECT_EQ(DropItemMngr::Summary()["coinPiles"], 0);
    }
}

TEST(GroundKeys, RCopiesWhatLiesThereOnlyWithTheDebuggingKeysOn) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        testing::ActionRun probe; // the data folder's configuration is read at launch
        // Written before the restart, since a configuration changed later would not be read by the
        // running game.
        probe.run.temp.Put("config.json", debug ? R"({"debugKeys": true})" : "{}");
        probe.run.Restart();
        probe.run.StartAwake(0, 0);
        Inventory& bag = *Inventory::instance;
        Drops().DropItem(Loose(kWood, 4), {10.0f, 0.5f, 10.0f});
        auto& keys = engine::GetService<engine::InputFeed>();
        keys.SetKey(engine::KeyCode::R, true);
        // The 4 units are copied in each of three frames: 3 × 4 = 12. The frame after the key is
        // released must add nothing.
        probe.Frames(3);
        keys.SetKey(engine::KeyCode::R, false);
        probe.Frames(1);
        int wood = 0;
        for (const Item& slot : bag.Items) wood += slot.itemID == kWood ? slot.itemValue : 0;
        EXPECT_EQ(wood, debug ? 12 : 0) << "four copied each frame R was held";
        EXPECT_EQ(testing::GroundCount(kWood), 1) << "the ground item stays";
    }
}

} // namespace
} // namespace vorrowdun
