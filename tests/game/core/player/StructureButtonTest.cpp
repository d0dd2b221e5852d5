// The structure button and the door button: what each structure does when used, and which
// structure the button acts on while the target changes or the structure goes.
#include "engine/core/World.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Ui.h"
#include "game/core/player/Btn_AddAct.h"
#include "game/core/player/FieldOfView.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/PurifierSystem.h"
#include "game/inventory/StorageSystem.h"
#include "game/inventory/UIMngr.h"
#include "game/inventory/UpgradeWindow.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "game/world/structures/SkillTowerBase.h"
#include "support/ActionRun.h"
#include "support/Ground.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

// The player starts out looking along +z, which is the reverse of its transform's Forward, so this
// point lies straight ahead.
constexpr Vector3 kAhead{0.0f, 0.0f, 2.0f};

// Runs one scan at once, so a test gets its target without letting game time pass.
void Scan() {
    engine::FindWithTag("Player")->GetComponent<FieldOfView>()->FindVisibleTargets();
}

// The window set the windows manager has open: "Craft", "Upgrade" ..., or "none".
std::string Open() {
    return std::string(UIMngr::instance->OpenWindowName().value_or("none"));
}

bool ButtonShown() {
    return UIMngr::instance->addActButton->ActiveSelf();
}

// A structure in front, aimed at, and its button pressed.
BuildItem& PressAt(ActionRun& a, int id) {
    // The order matters: the structure has to stand before the scan can find it, and the scan
    // brings up the button that is then clicked. The structure is left standing, so a caller that
    // reuses the run has to remove it.
    BuildItem& structure = a.Structure(id, kAhead);
    Scan();
    a.finger.Click("Canvas/AddActButton");
    return structure;
}

TEST(StructureButton, EachStationOpensItsWindowAndASecondPressClosesIt) {
    const struct {
        int         id;
        const char* window;
    } rows[] = {
        {45, "Home"},     {47, "Craft"},      {48, "Storage"}, {49, "Purifier"}, {51, "Factory"},
        {52, "Bank"},     {53, "Laboratory"}, {119, "Anvil"},  {54, "Upgrade"},  {59, "Upgrade"},
        {60, "Upgrade"},  {66, "Upgrade"},    {72, "Upgrade"}, {77, "Upgrade"},  {120, "Upgrade"},
        {125, "Upgrade"}, {81, "none"}, // the wooden trap has nothing to use
    };
    // One run serves all the rows, so each pass must leave no window open and no structure
    // standing at kAhead; otherwise the next press could act on the wrong one.
    ActionRun a;
    UIMngr&   ui = *UIMngr::instance;
    for (const auto& r : rows) {
        BuildItem& structure = PressAt(a, r.id);
        EXPECT_EQ(Open(), r.window) << r.id;
        // The window shows the structure it was opened at.
        const std::string window = r.window;
        // For the storage, purifier and upgrade windows the test also compares the remembered
        // object, since the right window could still be opened for the wrong structure.
        if (window == "Storage") {
            EXPECT_EQ(ui.storageSystem->curStorageObj.Get(), &structure.gameObject());
        }
        if (window == "Purifier") {
            EXPECT_EQ(ui.purifierSystem->curPurifierObj.Get(), &structure.gameObject());
        }
        if (window == "Upgrade") {
            EXPECT_EQ(ui.upgradeWindow->curSelecObject.Get(), &structure.gameObject()) << r.id;
            EXPECT_EQ(ui.upgradeWindow->curSelecObjectID, r.id);
        }
        // For the trap, which opened nothing, this second press has to leave everything closed as
        // well.
        a.finger.Click("Canvas/AddActButton");
        EXPECT_EQ(Open(), "none") << r.id;
        // The manager takes the index of the built structure, not its item id.
        BuildMngr::instance->OffBuildObject(structure.buildIndex);
    }
}

TEST(StructureButton, TowersCastAltarsSummonCampfiresCookAndToiletsAreVisited) {
    for (const int id : {78, 79, 80}) { // the speed-down, power-down and healing towers
        ActionRun  a;
        BuildItem& tower = PressAt(a, id);
        // The skill's possible flag goes false with the cast, which is how the test sees that the
        // press reached the tower.
        EXPECT_FALSE(tower.gameObject().GetComponentInChildren<SkillTowerBase>()->possible)
            << "the skill of " << id << " is cast";
    }
    {
        ActionRun a;
        PressAt(a, 82);
        EXPECT_TRUE(BossSystem::instance->casting);
        EXPECT_EQ(a.Player().PS, PlayerCtrl::PlayerState::Dance);
        // The altar is still remembered, so the same button now ends the cast it started.
        a.finger.Click("Canvas/AddActButton");
        EXPECT_FALSE(BossSystem::instance->casting) << "a second press cancels the cast";
    }
    {
        ActionRun a;
        // Of the three raw meats one leaves the hand, so two remain, and it shows up as a ground
        // item with the same id 83.
        a.Hold(83, 3);
        PressAt(a, 46);
        EXPECT_EQ(a.Bag().HandItem().itemValue, 2) << "one raw meat goes on the fire";
        EXPECT_EQ(testing::ShownGroundIds(), std::vector<int>{83});
        // The hand changes while the campfire stays the remembered structure, so this press
        // differs from the one before just in what is held.
        a.Hold(84, 3);
        a.finger.Click("Canvas/AddActButton");
        EXPECT_EQ(a.Bag().HandItem().itemValue, 3) << "cooked meat stays in the hand";
    }
    {
        ActionRun   a;
        PlayerCtrl& player = a.Player();
        // The gauge needs something in it, or the drop checked after 3 s could not be seen.
        player.poo         = 100.0f;
        PressAt(a, 50);
        EXPECT_TRUE(player.dontMove) << "inside the toilet";
        a.run.Run(3.0);
        EXPECT_LT(player.poo, 100.0f);
    }
}

TEST(StructureButton, TheDoorButtonOpensAndClosesADoorTheStructureButtonUpgradesIt) {
    ActionRun  a;
    BuildItem& door = a.Structure(56, kAhead);
    Scan();
    // Asserted, since the door clicks below mean nothing without this button.
    ASSERT_TRUE(UIMngr::instance->subAddActButton->ActiveSelf()) << "a door has its own button";
    engine::Collider&    collider = *door.gameObject().GetComponent<engine::Collider>();
    engine::NavObstacle& obstacle = *door.gameObject().GetComponent<engine::NavObstacle>();
    a.finger.Click("Canvas/DoorButton");
    // Collider and obstacle have to switch together: an open door lets bodies through and no
    // longer blocks path finding, and a closed one does neither.
    EXPECT_TRUE(collider.Trigger()) << "open: everything goes through";
    EXPECT_FALSE(obstacle.Enabled());
    a.finger.Click("Canvas/DoorButton");
    EXPECT_FALSE(collider.Trigger());
    EXPECT_TRUE(obstacle.Enabled());
    a.finger.Click("Canvas/AddActButton");
    EXPECT_EQ(Open(), "Upgrade");
    EXPECT_FALSE(collider.Trigger()) << "the structure button leaves the door as it is";

    // The door goes first, so that the wall at the same place is the one structure the scan can
    // find there.
    BuildMngr::instance->OffBuildObject(door.buildIndex);
    a.Structure(62, kAhead); // a wall: no door button
    Scan();
    EXPECT_FALSE(UIMngr::instance->subAddActButton->ActiveSelf());
}

TEST(StructureButton, ItActsOnTheStructureItRemembersWhileThatStillStands) {
    {
        // The scan finds nothing at all around: the button stays; with no target a press does nothing.
        ActionRun a;
        a.Structure(48, kAhead);
        Scan();
        // Far from the storage, so the next scan has nothing around it. That clears the target but
        // does not touch the button.
        a.Player().transform().SetPosition({40.0f, 0.0f, 40.0f});
        Scan();
        // A frame is run so that anything that updates the button per frame has had its turn
        // before it is checked.
        a.Frames(1);
        ASSERT_TRUE(ButtonShown());
        a.finger.Click("Canvas/AddActButton");
        EXPECT_EQ(Open(), "none");
    }
    {
        // A creature takes the target: the player turns to it, the button uses the storage.
        ActionRun  a;
        BuildItem& box = a.Structure(48, kAhead);
        Scan();
        // About 1.41 away and 45 degrees to the side: inside the cone and nearer than the storage
        // at 2, so the creature wins the target.
        CreatureBase& wolf = a.Creature({1.0f, 0.0f, 1.0f});
        Scan();
        ASSERT_EQ(a.Player().targetObj.Get(), &wolf.gameObject());
        a.finger.Click("Canvas/AddActButton");
        EXPECT_EQ(Open(), "Storage");
        EXPECT_EQ(UIMngr::instance->storageSystem->curStorageObj.Get(), &box.gameObject());
        // The player looks along the reverse of Forward. Towards the creature at (1, 0, 1) the
        // unit direction has x = 1/√2, or 0.7071; had the player turned to the storage, x would be
        // 0.
        const Vector3 facing = -a.Player().transform().Forward();
        EXPECT_NEAR(facing.x, 0.7071f, 1e-3f) << "turned to the creature";
    }
    {
        // The storage is taken apart and pooled: the button goes, and a press left over does nothing.
        ActionRun  a;
        BuildItem& box = a.Structure(48, kAhead);
        Scan();
        BuildMngr::instance->OffBuildObject(box.buildIndex);
        // The press goes straight to the button's component before any frame has run, while the
        // structure is already gone. The frame below then hides the button and clears what it
        // remembered.
        UIMngr::instance->btn_AddAct->OnPointerDown();
        EXPECT_EQ(Open(), "none") << "a removed storage never opens";
        a.Frames(1);
        EXPECT_FALSE(ButtonShown());
        EXPECT_EQ(UIMngr::instance->nearStructureGO.Get(), nullptr);
    }
}

TEST(StructureButton, TheToiletVisitTakesTheRememberedToiletNotTheTarget) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    BuildItem&  toilet = a.Structure(50, {0.0f, 0.0f, 2.5f});
    Scan();
    // At about 1.41 the creature is nearer than the toilet at 2.5, so target and remembered
    // structure now differ.
    CreatureBase& wolf = a.Creature({-1.0f, 0.0f, 1.0f});
    Scan();
    ASSERT_EQ(player.targetObj.Get(), &wolf.gameObject());
    ASSERT_EQ(UIMngr::instance->nearStructureID, 50);
    // One item is given per 20 poo, so 60 makes three.
    player.poo = 60.0f;
    a.finger.Click("Canvas/AddActButton");
    // The limit tells the places apart: the player's start is 2.5 from the toilet and the creature
    // about 1.8, both beyond 1.5.
    EXPECT_LT(engine::Distance(player.transform().Position(), toilet.transform().Position()), 1.5f)
        << "beside the toilet, not the wolf";
    // Longer than the 3 s the player hides, so the visit is over and the items are in the bag.
    a.run.Run(4.5);
    EXPECT_EQ(player.poo, 0.0f);
    EXPECT_EQ(a.Bag().Items[0].itemID, 108) << "three poo items from 60";
    EXPECT_EQ(a.Bag().Items[0].itemValue, 3);
}

} // namespace
} // namespace vorrowdun
