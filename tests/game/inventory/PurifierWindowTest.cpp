// The purifier window at a placed purifier: dirty bottles and buckets dragged from the bag pour
// their water in and come back empty, anything else is refused with a notice, and only a drag
// from a bag slot pours, into a purifier the window is still bound to; the clean bottle and
// bucket slots count by the clean water and fill containers from it; a purifier taken away
// closes its own window and no other.
#include "engine/ui/UiDriver.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Purifier.h"
#include "game/inventory/PurifierSystem.h"
#include "game/inventory/RecipeSlot.h"
#include "game/inventory/Storage.h"
#include "game/inventory/StorageSystem.h"
#include "game/inventory/UIMngr.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/BagRun.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::BagRun;

// The dirty id follows the empty one for both containers, 91 and 92 for the bottle, 94 and 95 for
// the bucket. The rows below rely on pouring turning the second of a pair into the first.
constexpr int kWood = 5, kBottle = 91, kDirtyBottle = 92, kCleanBottle = 93, kBucket = 94, kDirtyBucket = 95;

constexpr const char* kDropArea = "Canvas/PurifierWindow/DropArea";

// The bag with a purifier placed beside the player, its window open as the structure button
// opens it.
struct AtPurifier {
    // This member has to stay first. The two references under it are initialised in declaration
    // order, the purifier out of b.a and the window through the UIMngr instance, so both need the
    // scene to be standing.
    BagRun          b;
    Purifier&       purifier;
    PurifierSystem& window = *UIMngr::instance->purifierSystem;

    // ShowPurifier takes no argument, so nearStructureGO has to name the placed purifier before
    // the call. The closing frame lets the window settle before a test puts a finger on it.
    AtPurifier() : purifier(*b.a.Structure(49, {2.0f, 0.0f, 2.0f}).gameObject().GetComponent<Purifier>()) {
        UIMngr::instance->nearStructureGO = &purifier.gameObject();
        UIMngr::instance->ShowPurifier();
        b.a.Frames(1);
    }
    // An index of -1 means no slot is the source of a drag. The flag and the index are checked
    // together because a drag that ended halfway could leave one of them behind.
    void ExpectSettled() const {
        EXPECT_FALSE(b.bag.draggingItem);
        EXPECT_EQ(b.bag.indexOfDraggedItem, -1);
    }
};

TEST(PurifierWindow, DirtyWaterPoursInAndItsContainersComeBackEmptyAnythingElseIsRefused) {
    const struct {
        const char* what;
        int         id, count;
        // A bucket is worth two units and a bottle one, so three dirty buckets give 3 * 2 = 6 and
        // two dirty bottles give 2. A refused item leaves the count at 0.
        int         dirtyAfter;
        int         slotID, slotCount; // slot 8 afterwards
        int         notices5;
    } rows[] = {
        {"three dirty buckets: six units, three empty buckets", kDirtyBucket, 3, 6, kBucket, 3, 0},
        {"two dirty bottles: two units, two empty bottles", kDirtyBottle, 2, 2, kBottle, 2, 0},
        {"wood is no dirty water", kWood, 10, 0, kWood, 10, 1},
        {"nor is a clean bottle", kCleanBottle, 1, 0, kCleanBottle, 1, 1},
    };
    // Each row builds its own purifier and bag, so water and notices from one row can't add to the
    // next.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        AtPurifier p;
        p.b.Put(8, r.id, r.count);
        p.b.a.finger.Drag(BagRun::SlotPath(8), kDropArea);
        p.ExpectSettled();
        EXPECT_EQ(p.purifier.dirtyWater, r.dirtyAfter);
        EXPECT_EQ(p.b.At(8).itemID, r.slotID);
        EXPECT_EQ(p.b.At(8).itemValue, r.slotCount);
        // A refused item keeps its id in slot 8 and its full count, as with the 10 wood. A poured
        // one has changed its id there, so 0 dirty containers may be left anywhere in the bag.
        EXPECT_EQ(p.b.Units(r.id), r.id == r.slotID ? r.count : 0) << "nothing doubled";
        EXPECT_EQ(p.b.a.run.Notices(5), r.notices5);
        EXPECT_EQ(p.window.dirtyWaterText->String(), std::to_string(r.dirtyAfter));
        EXPECT_EQ(p.purifier.purifying, r.dirtyAfter > 0);
    }
}

TEST(PurifierWindow, OnlyADragFromTheBagPoursAndOnlyIntoABoundPurifier) {
    {
        SCOPED_TRACE("a dirty bottle dragged out of a box");
        AtPurifier p;
        Storage&   box = *p.b.a.Structure(48, {-2.0f, 0.0f, 2.0f}).gameObject().GetComponent<Storage>();
        box.ForceSetSlot(2, VDSystem::Find()->database->ItemAt(kDirtyBottle)->FreshCopy());
        UIMngr::instance->CloseAll(false);
        UIMngr::instance->nearStructureGO = &box.gameObject();
        UIMngr::instance->ShowStorage();
        p.b.a.Frames(1);
        // Opening the box's window closed the purifier's, so the binding is put back by hand. With
        // a purifier bound, only the source of the drag is left as a ground for refusing to pour.
        p.window.RenewalCurPurifier(&p.purifier.gameObject()); // as if still bound while it closes
        p.b.a.finger.Press("Canvas/StorageWindow/Slots/Slot2");
        p.b.a.finger.MoveTo({60.0f, 540.0f});
        // Without a running box drag the pour below would have nothing to refuse and the checks
        // after it would pass for the wrong reason.
        ASSERT_TRUE(UIMngr::instance->storageSystem->draggingItem);
        // The purifier window is not the one on screen here, so the pour is called directly while
        // the finger still holds the bottle.
        p.window.PourDragged();
        p.b.a.finger.Release();
        EXPECT_EQ(p.purifier.dirtyWater, 0);
        EXPECT_EQ(box.Items[2].itemID, kDirtyBottle) << "back in the box, and only there";
        // Dirty and empty bottles are summed, so neither the bottle itself nor an emptied one may
        // have reached the bag.
        EXPECT_EQ(p.b.Units(kDirtyBottle) + p.b.Units(kBottle), 0);
        // This undoes the binding made by hand above before the scene goes down.
        p.window.EmptyCurPurifier();
    }
    {
        SCOPED_TRACE("dropped while the window closes, no longer bound");
        AtPurifier p;
        p.b.Put(8, kDirtyBucket, 2);
        p.b.a.finger.Press(BagRun::SlotPath(8));
        p.b.a.finger.MoveTo(engine::UiDriver::PointOf(kDropArea));
        // Closing with the animation unbinds the purifier at once but leaves the window object
        // active. The two asserts pin down that gap, as the drop below is only of interest inside
        // it.
        UIMngr::instance->CloseAll(true);
        ASSERT_FALSE(p.window.curPurifier);
        ASSERT_TRUE(p.window.PurifierUIObj->ActiveSelf()) << "still there while it closes";
        EXPECT_FALSE(p.purifier.inUse);
        p.b.a.finger.Release();
        p.ExpectSettled();
        // Unpoured water alone would also fit a drop handler that broke off early, so the log is
        // searched for the handler's name as well.
        EXPECT_FALSE(p.b.a.run.log.Contains("PurifierDropEvent")) << "the drop ran without failing";
        EXPECT_EQ(p.purifier.dirtyWater, 0);
        EXPECT_EQ(p.b.At(8).itemID, kDirtyBucket);
        EXPECT_EQ(p.b.At(8).itemValue, 2);
    }
}

TEST(PurifierWindow, TheSlotsCountByTheCleanWaterAndFillContainersFromIt) {
    AtPurifier p;
    p.b.Put(8, kBottle, 2);
    p.b.Put(9, kBucket, 1);
    p.purifier.UpdateCleanWaterAmount(1); // as a purified unit arrives
    // Both are references to the live slots, so the later checks read them again after each change
    // of water or containers without fetching them anew.
    const RecipeSlot& bottles = *p.window.outputSlots.at(0);
    const RecipeSlot& buckets = *p.window.outputSlots.at(1);
    // The smaller of water and containers decides: one unit is enough for one bottle although two
    // empty ones are in the bag.
    EXPECT_EQ(bottles.operateAmount, 1) << "one clean unit fills one bottle";
    EXPECT_FALSE(buckets.operateCrafting) << "a bucket takes two";
    EXPECT_EQ(p.window.cleanWaterText->String(), "1");
    EXPECT_EQ(p.window.cleanMaxText->String(), "/10");

    // The first click selects the recipe and the second one makes it. The making button has no
    // target of its own.
    p.b.a.finger.Click("Canvas/PurifierWindow/Slots/Slot0");
    p.b.a.finger.Click("Canvas/PurifierWindow/MakingButton");
    EXPECT_EQ(p.b.Units(kCleanBottle), 1);
    EXPECT_EQ(p.b.Units(kBottle), 1);
    EXPECT_EQ(p.purifier.cleanWater, 0);
    EXPECT_FALSE(bottles.operateCrafting);
    EXPECT_TRUE(p.b.a.run.Saw("crafted item 93 at purifier"));

    // The amount is added to what is there, here 0, giving 5. That would fill five bottles or two
    // buckets, but one empty container of each kind is left, so both slots count 1.
    p.purifier.UpdateCleanWaterAmount(5);
    EXPECT_EQ(bottles.operateAmount, 1) << "one empty bottle left";
    EXPECT_EQ(buckets.operateAmount, 1);
    p.b.a.finger.Click("Canvas/PurifierWindow/Slots/Slot1");
    p.b.a.finger.Click("Canvas/PurifierWindow/MakingButton");
    // 5 - 2 = 3.
    EXPECT_EQ(p.purifier.cleanWater, 3) << "a bucket costs two units";
    EXPECT_EQ(p.b.Units(kBucket), 0);
}

TEST(PurifierWindow, APurifierTakenAwayClosesItsOwnWindowOnly) {
    AtPurifier p;
    Purifier&  other = *p.b.a.Structure(49, {-2.0f, 0.0f, 2.0f}).gameObject().GetComponent<Purifier>();
    // The second purifier gets water of its own, so its removal has something to lose while the
    // open window must not react.
    other.ForceSetValue(2, 0);
    BuildMngr::instance->OffBuildObject(other.gameObject().GetComponent<BuildItem>()->buildIndex);
    EXPECT_EQ(UIMngr::instance->windowState, UIMngr::WindowState::Purifier);
    EXPECT_EQ(p.window.curPurifier.Get(), &p.purifier);

    p.purifier.ForceSetValue(3, 2);
    // The index is looked up from the purifier's own BuildItem, which ties the removal to this
    // structure and not to the other one. The component can still be read afterwards, and the
    // checks below do so.
    BuildMngr::instance->OffBuildObject(p.purifier.gameObject().GetComponent<BuildItem>()->buildIndex);
    EXPECT_EQ(UIMngr::instance->windowState, UIMngr::WindowState::None);
    EXPECT_FALSE(p.window.curPurifier);
    EXPECT_FALSE(p.purifier.inUse);
    EXPECT_EQ(p.purifier.dirtyWater + p.purifier.cleanWater, 0) << "the water is gone";
    // These frames are ample for a close animation to run out, so a window still showing after
    // them would have been opened again.
    p.b.a.Frames(120);
    EXPECT_FALSE(p.window.PurifierUIObj->ActiveSelf()) << "and the window stays closed";
}

} // namespace
} // namespace vorrowdun
