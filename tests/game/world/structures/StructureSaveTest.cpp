// The structures' part of the slot save: a base written and read back whole (order, HP and bars,
// the home tent, the boss's altar, boxes, purifiers, saplings, torches, the budget), a damaged
// record that loads the rest, and a scene torn down with its base standing.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Purifier.h"
#include "game/inventory/Storage.h"
#include "game/inventory/UIMngr.h"
#include "game/meta/lobby/LobbyManager.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/naturals/PlantScript.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/ActionRun.h"
#include "support/Ground.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;
using testing::RunFixture;

// The count is set on a copy, so the database entry keeps its own values for the next caller.
Item Fresh(int id, int count = 1) {
    Item item      = VDSystem::Find()->database->ItemAt(id)->FreshCopy();
    item.itemValue = count;
    return item;
}

// Places a structure through the manager and then finds it by its position, which must be one no
// other shown structure has. When nothing matches, as after a refused placing, it throws, so the
// test ends here and not at a later check.
BuildItem& Place(int id, Vector3 at) {
    BuildMngr& build = *BuildMngr::instance;
    build.OnBuildObject(Fresh(id), at);
    // Searched from the back because a new structure joins the end of the pool. Comparing
    // positions exactly works since the very same vector was handed in.
    for (auto it = build.buildScriptPool.rbegin(); it != build.buildScriptPool.rend(); ++it)
        if ((*it)->gameObject().ActiveSelf() && (*it)->transform().Position() == at) return **it;
    throw std::logic_error("not placed");
}

// Leaves out empty references and hidden members and keeps the pool's order. The pointers own
// nothing and are good only while the scene's objects live.
std::vector<PlantScript*> Shown(const std::vector<engine::Ref<PlantScript>>& pool) {
    std::vector<PlantScript*> out;
    for (const auto& member : pool)
        if (member && member->gameObject().ActiveSelf()) out.push_back(member.Get());
    return out;
}

std::vector<engine::GameObject*> Shown(const std::vector<engine::Ref<engine::GameObject>>& pool) {
    std::vector<engine::GameObject*> out;
    for (const auto& member : pool)
        if (member && member->ActiveSelf()) out.push_back(member.Get());
    return out;
}

// Twelve slots with item id -1 and count 0, the form in which an empty box is written to the save.
ItemDataList EmptyBox() {
    return ItemDataList(std::vector<std::array<int, 2>>(12, {-1, 0}), std::vector<std::array<float, 2>>(12));
}

// Builds one of each kind of structure that has state of its own, saves, checks the written
// record, loads it in a restarted run and checks the same facts on the live objects. A second save
// at the end shows that nothing shifts on a further round.
TEST(StructureSave, ABaseComesBackWholeFromTheSave) {
    ActionRun  a;
    BuildMngr& build = *BuildMngr::instance;
    BuildItem& tent  = Place(45, {3.0f, 0.0f, 3.0f});
    // The tent is placed first, so its record, and with it the home index, is 0.
    VDSystem::Find()->homeSystem->FixHome(tent.gameObject());
    Storage& box = *Place(48, {-3.0f, 0.0f, 3.0f}).gameObject().GetComponent<Storage>();
    box.ForceSetSlot(0, Fresh(6, 40));
    // The first and the last slot are filled and the ten between left empty, so a shift or a
    // dropped empty slot would show.
    Item sword   = Fresh(26);
    sword.curDur = 77.0f;
    box.ForceSetSlot(11, sword);
    Purifier& purifier = *Place(49, {3.0f, 0.0f, -3.0f}).gameObject().GetComponent<Purifier>();
    purifier.ForceSetValue(3, 2);
    // Leaves the wall 800 - 300 = 500 HP, which is the 0.625 expected of its bar after the load.
    Place(60, {0.0f, 0.0f, 6.0f}).Hurt(300.0f);
    BuildItem& extra = Place(61, {6.0f, 0.0f, 6.0f});
    // Hidden between the wall and the altar, this one stays in the pool but gets no record. The
    // altar is therefore sixth in the pool but fifth in the save, index 4, which tells a record
    // index from a pool index.
    build.OffBuildObject(extra.buildIndex);
    BuildItem& altar                  = Place(82, {-6.0f, 0.0f, 6.0f});
    BossSystem::instance->calledBoss  = true;
    BossSystem::instance->curAltarObj = altar.gameObject();
    UIMngr::instance->ShowBossTimer(true); // a fight has its countdown
    Place(66, {6.0f, 0.0f, -6.0f});        // 5 of the budget
    build.OnPlantObject(2, {6.0f, 0.0f, 0.0f}, 1);
    build.OnTorchObject(90, {-6.0f, 0.0f, 0.0f});
    build.OnTorchObject(90, {-6.0f, 0.0f, -2.0f});
    ASSERT_TRUE(a.run.Game().CallSaveGame());

    const SaveData saved = a.run.ReadSlot(0);
    EXPECT_EQ(saved.buildObjs, (std::vector<BuildData>{{45, {3.0f, 0.0f, 3.0f}, 400.0f},
                                                       {48, {-3.0f, 0.0f, 3.0f}, 600.0f},
                                                       {49, {3.0f, 0.0f, -3.0f}, 600.0f, 3, 2},
                                                       {60, {0.0f, 0.0f, 6.0f}, 500.0f},
                                                       {82, {-6.0f, 0.0f, 6.0f}, 1400.0f},
                                                       {66, {6.0f, 0.0f, -6.0f}, 400.0f}}))
        << "in pool order, the hidden wall left out";
    EXPECT_EQ(saved.homeIndex, 0);
    EXPECT_EQ(saved.altarIndex, 4);
    ASSERT_EQ(saved.storageItemList.size(), 1u);
    EXPECT_EQ(saved.storageItemList[0].itemsData[0].itemID, 6);
    EXPECT_EQ(saved.storageItemList[0].itemsData[0].value, 40);
    EXPECT_EQ(saved.storageItemList[0].itemsData[11].itemID, 26);
    EXPECT_EQ(saved.storageItemList[0].itemsData[11].curDur, 77.0f);
    // The slots between the two filled ones must equal a default record, with no stray count or
    // durability.
    for (int i = 1; i < 11; ++i)
        EXPECT_EQ(saved.storageItemList[0].itemsData[static_cast<std::size_t>(i)], ItemData());
    EXPECT_EQ(saved.plantObjs, (std::vector<BuildData>{{2, {6.0f, 0.0f, 0.0f}, 1.0f}}));
    EXPECT_EQ(saved.torchObjPos, (std::vector<Vector3>{{-6.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, -2.0f}}));

    // The restart replaces the run, so the manager and the structures are fetched again below
    // instead of using the references taken above.
    a.run.Restart();
    a.run.StartRun(0, 0, true);
    a.run.Depopulate(); // the boss of the saved fight would come for the player
    BuildMngr& again = *BuildMngr::instance;
    // Six and not seven: the hidden wall was never written. As every record here is good, record i
    // and pool member i are the same structure, which the loop relies on.
    ASSERT_EQ(again.buildScriptPool.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const BuildItem& s = *again.buildScriptPool[i];
        EXPECT_EQ(s.item.itemID, saved.buildObjs[i].itemID);
        EXPECT_EQ(s.transform().Position(), saved.buildObjs[i].pos);
        EXPECT_EQ(s.hp, saved.buildObjs[i].hp);
        // Maps a record's index in the save to the structure made from it; the home and altar
        // indices are record indices of this kind.
        EXPECT_EQ(again.LoadedStructure(static_cast<int>(i)), &s.gameObject());
    }
    const BuildItem& wall = *again.buildScriptPool[3];
    EXPECT_TRUE(wall.hpBarObj->ActiveSelf());
    EXPECT_FLOAT_EQ(wall.hpBarImg->FillAmount(), 0.625f);
    EXPECT_FALSE(again.buildScriptPool[0]->hpBarObj->ActiveSelf()) << "whole: no bar";
    EXPECT_EQ(VDSystem::Find()->homeSystem->homeOBJ.Get(), &again.buildScriptPool[0]->gameObject());
    EXPECT_EQ(a.run.Notices(8), 0) << "the home comes back without a notice";
    EXPECT_EQ(BossSystem::instance->curAltarObj.Get(), &again.buildScriptPool[4]->gameObject());
    const Storage& box2 = *again.buildScriptPool[1]->gameObject().GetComponent<Storage>();
    EXPECT_EQ(box2.Items[0].itemID, 6);
    EXPECT_EQ(box2.Items[0].itemValue, 40);
    EXPECT_EQ(box2.Items[11].itemID, 26);
    EXPECT_EQ(box2.Items[11].curDur, 77.0f);
    EXPECT_EQ(box2.Items[5].itemID, -1);
    const Purifier& purifier2 = *again.buildScriptPool[2]->gameObject().GetComponent<Purifier>();
    EXPECT_EQ(purifier2.dirtyWater, 3);
    EXPECT_EQ(purifier2.cleanWater, 2);
    // The record carries the two amounts, 3 dirty and 2 clean, and with dirty water left and fewer
    // than 10 clean units the work goes on by itself.
    EXPECT_TRUE(purifier2.purifying);
    // The counter includes the 5 of the loaded structure 66 again.
    EXPECT_EQ(again.elecPowerText->String(), "5 / 20");
    ASSERT_EQ(Shown(again.torchObjPool).size(), 2u);
    const std::vector<PlantScript*> saplings = Shown(again.plantObjPool);
    ASSERT_EQ(saplings.size(), 1u);
    EXPECT_EQ(saplings[0]->step, 1);
    EXPECT_EQ(saplings[0]->transform().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    // 148 s and then 2.5 s more stand on either side of the 150 s of growth, with some slack for
    // the frames already run since the load.
    a.run.Run(148.0); // the load came a few frames ago
    EXPECT_TRUE(saplings[0]->gameObject().ActiveSelf());
    a.run.Run(2.5);
    EXPECT_FALSE(saplings[0]->gameObject().ActiveSelf()) << "a tree 150 s after the load";
    EXPECT_TRUE(a.run.Saw("sapling grew into tree 2"));

    ASSERT_TRUE(a.run.Game().CallSaveGame());
    const SaveData resaved = a.run.ReadSlot(0);
    EXPECT_EQ(resaved.buildObjs.size(), 6u);
    EXPECT_EQ(resaved.homeIndex, 0);
    EXPECT_EQ(resaved.altarIndex, 4);
    // The boxes' contents must come out equal after a load and a second save, empty slots
    // included.
    EXPECT_EQ(resaved.storageItemList, saved.storageItemList);
    EXPECT_TRUE(resaved.plantObjs.empty()) << "the sapling is a tree now";
}

// A record the game cannot have written is skipped with a log line; the rest stands, the home
// index follows its tent, and the next save holds what was placed.
TEST(StructureSave, ADamagedRecordLoadsTheGoodOnesAndTheNextSaveKeepsThem) {
    RunFixture   run;
    SaveData     slot    = RunFixture::SavedRun(0);
    // This list belongs to the fallen box. Its 10 units in slot 0 act as a marker: if the list
    // were handed to the next box instead, that slot would not be empty below.
    ItemDataList skipped = EmptyBox();
    skipped.itemsData[0] = ItemData(6, 10, 0.0f, -1.0f);
    ItemDataList good    = EmptyBox();
    good.itemsData[2]    = ItemData(6, 30, 0.0f, -1.0f);
    good.itemsData[3]    = ItemData(500, 1, 0.0f, 0.0f);                // no such item
    good.itemsData[4]    = ItemData(6, 0, 0.0f, 0.0f);                  // no count
    good.itemsData[5]    = ItemData(26, 5, 0.0f, 10.0f);                // five swords in one slot
    slot.buildObjs       = {BuildData(999, {1.0f, 0.0f, 1.0f}, 100.0f), // no such item
                            BuildData(5, {2.0f, 0.0f, 1.0f}, 100.0f),   // wood is no structure
                            BuildData(48, {3.0f, 0.0f, 1.0f}, 0.0f),    // a fallen box: its contents go too
                            BuildData(60, {4.0f, 0.0f, 1.0f}, 5000.0f), // above the wall's 800
                            BuildData(45, {5.0f, 0.0f, 1.0f}, 300.0f),  // the home tent
                            BuildData(48, {6.0f, 0.0f, 1.0f}, 600.0f),  // takes the second contents
                            BuildData(48, {7.0f, 0.0f, 1.0f}, 600.0f)}; // none left for it: empty
    // Contents are matched to box records by order, not by an index. Record 2 uses up the first
    // list though its box is not placed, record 5 takes the second, and record 6 finds none.
    slot.storageItemList = {skipped, good};
    // Counts records in the save, bad ones included. Three records before the tent are dropped, so
    // it ends up at pool index 1.
    slot.homeIndex       = 4;
    // A sapling's record keeps the tree's id in the item field and the growth step in the HP
    // field. The first has a tree that is refused, the second a step of 7, and only the third is
    // placed.
    slot.plantObjs       = {BuildData(126, {0.0f, 0.0f, 8.0f}, 0.0f), BuildData(3, {1.0f, 0.0f, 8.0f}, 7.0f),
                            BuildData(4, {2.0f, 0.0f, 8.0f}, 1.0f)};
    run.PutSlot(0, slot);
    run.Restart();
    run.StartRun(0, 0, true);

    BuildMngr& build = *BuildMngr::instance;
    // Seven records less the three refused ones. The order of the survivors is kept, which the
    // indices below depend on.
    ASSERT_EQ(build.buildScriptPool.size(), 4u);
    const std::vector<int> placed = {
        build.buildScriptPool[0]->item.itemID, build.buildScriptPool[1]->item.itemID,
        build.buildScriptPool[2]->item.itemID, build.buildScriptPool[3]->item.itemID};
    EXPECT_EQ(placed, (std::vector<int>{60, 45, 48, 48}));
    EXPECT_EQ(build.buildScriptPool[0]->hp, 800.0f) << "held to the maximum";
    // A refused record keeps its index and answers with null, so the later records are not
    // renumbered. Index 7 is one past the last record and gives null as well.
    for (int i : {0, 1, 2}) EXPECT_EQ(build.LoadedStructure(i), nullptr) << i;
    EXPECT_EQ(build.LoadedStructure(4), &build.buildScriptPool[1]->gameObject());
    EXPECT_EQ(build.LoadedStructure(7), nullptr);
    EXPECT_EQ(VDSystem::Find()->homeSystem->homeOBJ.Get(), &build.buildScriptPool[1]->gameObject());
    const Storage& box = *build.buildScriptPool[2]->gameObject().GetComponent<Storage>();
    EXPECT_EQ(box.Items[2].itemValue, 30);
    // Slot 0 would hold the fallen box's goods if the lists had slipped by one; slots 3, 4 and 5
    // held the three bad entries.
    for (int i : {0, 3, 4, 5}) EXPECT_EQ(box.Items[static_cast<std::size_t>(i)].itemID, -1) << i;
    const Storage& last = *build.buildScriptPool[3]->gameObject().GetComponent<Storage>();
    for (const Item& item : last.Items) EXPECT_EQ(item.itemID, -1);
    ASSERT_EQ(Shown(build.plantObjPool).size(), 1u) << "only the apple sapling can grow";
    EXPECT_EQ(Shown(build.plantObjPool)[0]->outputTreeID, 4);
    // Parts of the log lines, enough to tell which record or slot was refused and why.
    for (const char* line : {"record 0 of the save holds item 999", "record 1 of the save holds item 5",
                             "record 2 of the save holds item 48 with 0 HP", "above its 800",
                             "slot 3 of the save holds item id 500", "slot 5 of the save holds item id 26 x5",
                             "a storage box with no contents saved", "sapling of tree 126",
                             "sapling of tree 3 at growth step 7"})
        EXPECT_TRUE(run.log.Contains(line)) << line;

    ASSERT_TRUE(run.Game().CallSaveGame());
    const SaveData saved = run.ReadSlot(0);
    // The wall is written with the 800 it was held to, not the 5000 that was read, so the save is
    // repaired by loading and saving once.
    EXPECT_EQ(saved.buildObjs, (std::vector<BuildData>{{60, {4.0f, 0.0f, 1.0f}, 800.0f},
                                                       {45, {5.0f, 0.0f, 1.0f}, 300.0f},
                                                       {48, {6.0f, 0.0f, 1.0f}, 600.0f},
                                                       {48, {7.0f, 0.0f, 1.0f}, 600.0f}}));
    EXPECT_EQ(saved.homeIndex, 1) << "the tent's place in this save";
    ASSERT_EQ(saved.storageItemList.size(), 2u);
    EXPECT_EQ(saved.storageItemList[0].itemsData[2], ItemData(6, 30, 0.0f, -1.0f));
    // The box that had no list now gets one of its own, all empty, so boxes and lists match in
    // number again.
    EXPECT_EQ(saved.storageItemList[1], EmptyBox());
}

// Index 1 is a wall, 2 a tent with -4 HP that is never placed, and -5 and 99 lie outside the three
// records. A good tent stands at index 0 each time, and it must not be taken as the home in their
// stead.
TEST(StructureSave, AHomeIndexThatIsNoPlacedTentMeansNoHome) {
    for (const int homeIndex : {1, 2, -5, 99}) {
        RunFixture run;
        SaveData   slot = RunFixture::SavedRun(0);
        slot.buildObjs  = {BuildData(45, {1.0f, 0.0f, 1.0f}, 400.0f),
                           BuildData(60, {2.0f, 0.0f, 1.0f}, 800.0f),
                           BuildData(45, {3.0f, 0.0f, 1.0f}, -4.0f)};
        slot.homeIndex  = homeIndex;
        run.PutSlot(0, slot);
        run.Restart();
        run.StartRun(0, 0, true);
        EXPECT_FALSE(VDSystem::Find()->homeSystem->homeOBJ) << homeIndex;
        EXPECT_EQ(run.Notices(9), 0) << homeIndex;
        ASSERT_TRUE(run.Game().CallSaveGame());
        // The bad index is not carried along: a run without a home writes -1.
        EXPECT_EQ(run.ReadSlot(0).homeIndex, -1) << homeIndex;
    }
}

// Leaving the run unloads the scene: nothing is hidden on the way, so no home is lost, no box
// spills and no purifier bursts.
TEST(StructureSave, ASceneTornDownWithItsBaseShowsAndDropsNothing) {
    // The base holds a home, a filled box and a purifier with water, the three that would each
    // leave a trace if they were hidden one by one.
    ActionRun  a;
    BuildItem& tent = Place(45, {3.0f, 0.0f, 3.0f});
    VDSystem::Find()->homeSystem->FixHome(tent.gameObject());
    Place(48, {-3.0f, 0.0f, 3.0f}).gameObject().GetComponent<Storage>()->ForceSetSlot(0, Fresh(6, 40));
    Place(49, {3.0f, 0.0f, -3.0f}).gameObject().GetComponent<Purifier>()->ForceSetValue(3, 2);
    a.Frames(2);
    // Counted after the setup, so only what is recorded from the scene change on is searched
    // below.
    const std::size_t events = a.run.Events().size();
    engine::LoadScene(1);
    // Gives the scene change frames in which to take place before the result is looked at.
    a.Frames(4);
    // Without the change having happened, the loop below would find no bad event and pass for the
    // wrong reason.
    ASSERT_TRUE(LobbyManager::instance) << "the lobby took the run's place";
    EXPECT_FALSE(BuildMngr::instance);
    for (std::size_t i = events; i < a.run.Events().size(); ++i) {
        EXPECT_EQ(a.run.Events()[i].find("notice 9"), std::string::npos) << a.run.Events()[i];
        EXPECT_EQ(a.run.Events()[i].find("box spilled"), std::string::npos) << a.run.Events()[i];
    }
}

} // namespace
} // namespace vorrowdun
