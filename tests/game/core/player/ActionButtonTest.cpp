// The action button: what a press makes of the hand item, how long a hold lasts and what letting
// go early does, what each use does, and the light, warmth and haze of what the hand carries.
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/world/environment/FogMaskMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildMngr.h"
#include "support/ActionRun.h"
#include "support/Ground.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;
using PS   = PlayerCtrl::PlayerState;
using Type = Item::ItemType;

// Plays through a whole run with touches on the action button and reads the outcome from the
// player's state, the bag, the notices and the world. The usual order is to put an item in the
// hand, let a few frames pass if a build cell matters, press, run frames and release. Some items
// act on the press; others start a hold whose bar must fill before the item is used, and releasing
// first cancels it. Cases about the use itself call the button's use function directly and skip
// the touch.
Btn_Action& Button() {
    return *engine::FindWithTag("Button_Action")->GetComponent<Btn_Action>();
}

TEST(ActionButton, APressTurnsTheHandItemIntoAState) {
    // The hold column splits the table in two: items that swing, scoop, repair or farm act from
    // the press, while food, drink, placeables and the special items wait for the loading bar.
    const struct {
        int  hand; // -1: bare hands
        PS   state;
        bool hold;
    } rows[] = {
        {-1, PS::ActionSwing, false},  {25, PS::ActionSwing, false}, {32, PS::ActionSwing, false},
        {133, PS::ActionSwing, false}, {91, PS::ScoopUp, false},     {44, PS::Repair, false},
        {108, PS::Farming, false},     {97, PS::ActionSwing, false}, {5, PS::ActionSwing, false},
        {42, PS::ActionSwing, false}, // a rod with no water below swings like any other item
        {83, PS::Eat, true},           {92, PS::Eat, true},          {98, PS::Eat, true},
        {109, PS::VainSwing, true},    {112, PS::VainSwing, true},   {115, PS::VainSwing, true},
        {45, PS::VainSwing, true},
    };
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    for (const auto& r : rows) {
        a.Hold(r.hand);
        a.Frames(8); // the build grid's cell checks itself
        a.Press();
        EXPECT_TRUE(player.actBtnTouch) << r.hand;
        EXPECT_EQ(player.PS, r.state) << r.hand;
        EXPECT_EQ(Button().longTimeTouch, r.hold) << r.hand;
        EXPECT_EQ(Button().loadingParentObj->ActiveSelf(), r.hold) << r.hand;
        // Released without a frame being run in between, so a bar that has only just begun is
        // dropped and the hand item must be unchanged.
        a.Release();
        EXPECT_FALSE(player.actBtnTouch);
        EXPECT_EQ(player.PS, PS::Idle) << r.hand;
        EXPECT_FALSE(Button().loadingParentObj->ActiveSelf());
        EXPECT_EQ(a.Bag().HandItem().itemID, r.hand) << "a press alone uses nothing";
    }
}

TEST(ActionButton, ASecondFingerOnTheButtonChangesNothingWhileAHoldRuns) {
    ActionRun a;
    a.Hold(112); // the hearthstone: a hold of 1 s, which with no home only says so
    a.Press();
    a.Frames(21); // a third of a second
    // A separate pointer with id 1, so the button has to tell the two fingers apart by id.
    engine::UiDriver second{engine::PointerButton::Touch, 1, ActionRun::kFine};
    second.Press("Canvas/ActionButton");
    a.Frames(21);
    EXPECT_TRUE(Button().longTimeTouch) << "two thirds of a second held: not yet used";
    EXPECT_EQ(a.run.Notices(7), 0);
    second.Release();
    EXPECT_TRUE(Button().longTimeTouch) << "the second finger's release ends nothing";
    // 21 + 21 + 24 frames come to just over 1 s from the first press but only about 0.7 s from the
    // second. The use falling due here shows that the second press did not restart the hold.
    a.Frames(24);
    EXPECT_FALSE(Button().longTimeTouch);
    EXPECT_EQ(a.run.Notices(7), 1) << "used once, after its own second";
    a.Release();
}

TEST(ActionButton, ARodOverWaterCastsAndTurnsTheFishingBarUntilLetGo) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    Btn_Action& button = Button();
    // The water has to lie ahead before the press: the same rod swings over dry ground.
    a.Water({0.0f, 0.0f, 1.5f}, 30.0f);
    a.Hold(42);
    a.Press();
    EXPECT_EQ(player.PS, PS::Fishing);
    EXPECT_TRUE(player.fishing);
    ASSERT_TRUE(button.fishingParentObj->ActiveSelf());
    // 150 degrees a second, clockwise, round again once past a full turn.
    float lowest = 0.0f;
    // 200 frames at 150 / 64, about 2.34 degrees each, make some 469 degrees, enough to pass a
    // full turn once.
    for (int i = 0; i < 200; ++i) {
        a.Frames(1);
        lowest = std::min(lowest, button.loadingTime);
    }
    // The bar may run past -360 by at most one frame's turn before it wraps. The upper bound below
    // makes sure that it came close to a full turn and did not wrap early.
    EXPECT_GE(lowest, -360.0f - 150.0f / 64.0f);
    EXPECT_LT(lowest, -357.0f);
    a.Release();
    EXPECT_FALSE(button.fishingParentObj->ActiveSelf());
    EXPECT_FALSE(player.fishing) << "the line came in";
    EXPECT_FALSE(player.floatObj->ActiveSelf());
}

TEST(ActionButton, AStructureIsPreviewedOnAFreeCellAndRefusedOnATakenOne) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    Btn_Action& button = Button();
    a.Hold(45);
    a.Frames(8);
    a.Press();
    EXPECT_TRUE(player.building);
    ASSERT_TRUE(button.tempBuildObj->ActiveSelf());
    // The preview must stand on the cell the build grid has chosen, as that is where the structure
    // would go.
    EXPECT_EQ(button.tempBuildObj->GetTransform().Position(), player.buildGridTr->Position());
    EXPECT_EQ(button.tempBuildMesh->Mesh(), VDSystem::Find()->database->itemsMesh[45]);
    EXPECT_FALSE(button.itemObj->ActiveSelf()) << "the hands are empty while placing";
    a.Release();
    EXPECT_FALSE(player.building);
    EXPECT_FALSE(button.tempBuildObj->ActiveSelf());
    EXPECT_TRUE(button.itemObj->ActiveSelf());

    // Puts a structure on the very cell that was free a moment ago. The frames after it give the
    // grid time to notice before the press.
    a.Structure(60, player.buildGridTr->Position());
    a.Frames(8);
    a.Press();
    // The refusal comes at the press: no hold starts and notice 4 is shown once, so nothing can be
    // used up by waiting.
    EXPECT_EQ(player.PS, PS::Idle);
    EXPECT_FALSE(button.longTimeTouch);
    EXPECT_FALSE(player.building);
    EXPECT_EQ(a.run.Notices(4), 1);
    a.Release();
}

TEST(ActionButton, WaterAimedAtABarePlotWatersItAndSodaIsAlwaysDrunk) {
    ActionRun      a;
    NaturalObject& plot = a.Natural(NaturalMngr::instance->baseFarmID, {0.0f, 0.0f, 2.0f});
    // Soda goes first because it must leave the plot as it is; the bucket after it replaces the
    // plot.
    a.Hold(98);
    a.Aim(plot.gameObject());
    a.Press();
    EXPECT_EQ(a.Player().PS, PS::Eat);
    EXPECT_TRUE(plot.gameObject().ActiveSelf()) << "soda is not poured";
    a.Release();

    // Two buckets, so that one is left in the hand slot and the emptied one has to find another
    // place, slot 1.
    a.Hold(95, 2);
    a.Aim(plot.gameObject());
    a.Press();
    EXPECT_EQ(a.Player().PS, PS::VainSwing);
    EXPECT_FALSE(Button().longTimeTouch) << "no hold";
    EXPECT_FALSE(plot.gameObject().ActiveSelf()) << "farm step 1 stands in its place";
    EXPECT_EQ(a.Bag().HandItem().itemValue, 1);
    EXPECT_EQ(a.Bag().Items[1].itemID, 94) << "the bucket comes back at once";
    a.Release();
}

// Every placeable, edible and drinkable item: a hold lasts the item's own time in game seconds,
// and letting go one frame early uses nothing.
TEST(ActionButton, AHoldLastsTheItemsOwnTime) {
    // A coarse step keeps the long list of holds quick. 1/16 is exact in binary, so multiples of
    // it compare cleanly with the item times.
    constexpr double kStep = 1.0 / 16.0;
    ActionRun        a;
    PlayerCtrl&      player = a.Player();
    engine::UiDriver finger(engine::PointerButton::Touch, 0, kStep);
    std::vector<int> ids;
    // Food and drink first: the placed plots and structures would be aimed at by what follows.
    for (const auto& item : VDSystem::Find()->database->items)
        if (!item->canInstall && (item->itemType == Type::Food || item->itemType == Type::Water))
            ids.push_back(item->itemID);
    for (const auto& item : VDSystem::Find()->database->items)
        if (item->canInstall) ids.push_back(item->itemID);
    // Pins the size of the list, so that a filter which matched too little could not let the loop
    // pass unnoticed.
    ASSERT_EQ(ids.size(), 14u + 5u + 55u) << "foods, drinks, placeables";
    // Numbers the cells of a grid 24 wide with 5 units between them: spot 25 is column 1, row 1,
    // at x = -55 and z = -55. Each item uses two spots, one for the full hold and one for the
    // early release.
    int spot = 0;
    for (const int id : ids) {
        // A free cell for each placement, away from the ones before.
        player.transform().SetPosition({-60.0f + 5.0f * static_cast<float>(spot % 24), 0.0f,
                                        -60.0f + 5.0f * static_cast<float>(spot / 24)});
        ++spot;
        // Reset for each item so that earlier meals and the time gone by do not carry over into
        // this round.
        player.hunger = player.water = 50.0f;
        // Two of the item, so that a single use shows as a count of 1 instead of an empty hand.
        a.Hold(id, 2);
        a.Frames(8);
        // Copied before the press, because the use may leave a different item in the hand.
        const float itemSpeed = a.Bag().HandItem().itemSpeed;
        // A tower needing more electricity than is left is refused when the bar is full.
        const bool refused = a.Bag().HandItem().itemType == Type::Structure &&
                             !BuildMngr::instance->ConfirmElecPower(a.Bag().HandItem().elecPower);
        // Frames the bar needs to fill: the use comes in the first frame whose held time (a frame
        // of it counted in the press frame already) has reached the item's time.
        int frames = 0;
        finger.Press("Canvas/ActionButton");
        // A completed use lets the clip go, which clears actBtnTouch and ends the loop although
        // the finger is still down. The cap of 1000 frames, 62.5 s, keeps a hold that does not
        // finish from looping for ever.
        while (player.actBtnTouch && frames < 1000) {
            a.Frames(1, kStep);
            ++frames;
        }
        const double held = kStep * frames;
        // Together with the next line this pins the use to one frame: an item time of 1 s must
        // take 16 frames, as 15 fall short and 17 are a whole step too many.
        EXPECT_GE(held, itemSpeed) << "item " << id;
        EXPECT_LT(held, itemSpeed + kStep) << "item " << id;
        EXPECT_TRUE(Button().longTimeTouch == false && player.PS == PS::Idle) << "item " << id;
        finger.Release();
        const Item& hand = a.Bag().HandItem();
        // A use can show in two ways: the count falls below two, or another item has taken the
        // slot.
        const bool  used = hand.itemID != id || hand.itemValue < 2;
        EXPECT_EQ(used, !refused) << "item " << id;

        // Again, let go one frame before the bar is full.
        player.transform().SetPosition({-60.0f + 5.0f * static_cast<float>(spot % 24), 0.0f,
                                        -60.0f + 5.0f * static_cast<float>(spot / 24)});
        ++spot;
        a.Hold(id, 2);
        a.Frames(8);
        finger.Press("Canvas/ActionButton");
        // Two frames fewer than the full hold took, which brings the release in before the frame
        // that would have used the item.
        a.Frames(frames - 2, kStep);
        finger.Release();
        EXPECT_EQ(a.Bag().HandItem().itemID, id) << "item " << id;
        EXPECT_EQ(a.Bag().HandItem().itemValue, 2) << "let go early, item " << id;
        EXPECT_FALSE(player.building);
        EXPECT_FALSE(Button().loadingParentObj->ActiveSelf());
    }
}

TEST(ActionButton, EachUseDoesWhatItsItemDoes) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    // Skips the press and the hold, so what is checked is only the effect of the item and what it
    // leaves in the bag.
    const auto  use    = [&](int id, int count) {
        a.Hold(id, count);
        Button().CallUseItemFunction();
    };
    // A raw fish in an otherwise full bag leaves its bone in the hand slot it freed.
    for (int slot = 1; slot < Inventory::kSlotCount; ++slot)
        a.Bag().Items[static_cast<std::size_t>(slot)] = VDSystem::Find()->database->ItemAt(5)->FreshCopy();
    player.hunger = 100.0f;
    use(85, 1);
    EXPECT_EQ(a.Bag().HandItem().itemID, 89);
    EXPECT_GT(player.hunger, 100.0f);
    // With two fish one stays in the hand slot, so the bone finds no slot and has to go to the
    // ground.
    use(86, 2);
    EXPECT_EQ(a.Bag().HandItem().itemValue, 1);
    EXPECT_EQ(testing::ShownGroundIds(), std::vector<int>{89}) << "no room: the bone drops";
    for (int slot = 1; slot < Inventory::kSlotCount; ++slot)
        a.Bag().Items[static_cast<std::size_t>(slot)] = Item();

    player.water = 100.0f;
    // The emptied container takes the slot its water held, because the last unit was used.
    use(93, 1);
    EXPECT_EQ(a.Bag().HandItem().itemID, 91) << "the clean water's bottle";
    EXPECT_GT(player.water, 100.0f);
    use(96, 1);
    EXPECT_EQ(a.Bag().HandItem().itemID, 94) << "the clean water's bucket";

    player.hp = 50.0f;
    use(110, 1);
    // Only 50 was missing, so this pins the kit's amount but not what happens above 100.
    EXPECT_FLOAT_EQ(player.hp, 100.0f) << "the medical kit heals 50";
    EXPECT_EQ(a.Bag().HandItem().itemID, -1);

    use(112, 1);
    EXPECT_EQ(a.run.Notices(7), 1) << "no home to go to";
    EXPECT_EQ(a.Bag().HandItem().itemID, 112) << "the hearthstone stays";

    use(115, 1);
    EXPECT_EQ(ActionRun::EffectsShown(35), 1) << "the missile strikes where the player stands";
    EXPECT_EQ(a.Bag().HandItem().itemID, -1);

    use(111, 3);
    EXPECT_EQ(ActionRun::EffectsShown(20), 1) << "the bone extract's lure";
    EXPECT_EQ(a.Bag().HandItem().itemValue, 2);

    use(116, 1);
    EXPECT_NE(a.Bag().HandItem().itemID, 116) << "the box is used before its items come";
    int filled = 0;
    for (const Item& slot : a.Bag().Items) filled += slot.itemID >= 0 ? 1 : 0;
    // The box's items may land in the bag or, without room, on the ground, so both places are
    // counted.
    EXPECT_GT(filled + static_cast<int>(testing::ShownGroundItems().size()), 2);
    EXPECT_FALSE(player.actBtnTouch) << "every use lets the clip go";
}

TEST(ActionButton, ALevelKeyOpensTheNextLevelOnce) {
    {
        ActionRun a(4); // Easy: once for good, in this run and any later one
        // Three keys: the first use takes one, and the second is refused with notice 21 and leaves
        // the count at 2.
        a.Hold(114, 3);
        Button().CallUseItemFunction();
        EXPECT_EQ(a.Bag().HandItem().itemValue, 2);
        // The unlock is not stored within the use itself; a frame has to pass before the setting
        // can be read back.
        a.run.Frame(); // the game service took the achievement
        EXPECT_EQ(SecretPlayerPrefs::GetString("ClearEasyMode", "0"), "1");
        EXPECT_EQ(a.run.Notices(24), 1);
        Button().CallUseItemFunction();
        EXPECT_EQ(a.Bag().HandItem().itemValue, 2);
        EXPECT_EQ(a.run.Notices(21), 1);
    }
    {
        ActionRun a(3); // Lava, the last level: the key only shines
        a.Hold(114, 1);
        // On this level neither use takes the key, so both end in the same notice and the count
        // stays at 1.
        Button().CallUseItemFunction();
        Button().CallUseItemFunction();
        EXPECT_EQ(a.Bag().HandItem().itemValue, 1);
        EXPECT_EQ(a.run.Notices(23), 2);
    }
    {
        ActionRun a(1);
        a.Hold(114, 2);
        Button().CallUseItemFunction();
        EXPECT_EQ(a.Bag().HandItem().itemValue, 1);
        // From level 1 the unlock is stored under the number of the next level, 2. Reading with a
        // default of 0 tells an unset key from an opened level.
        EXPECT_EQ(SecretPlayerPrefs::GetString("BGLocked2", "0"), "1");
        Button().CallUseItemFunction();
        EXPECT_EQ(a.Bag().HandItem().itemValue, 1) << "the next level is open already";
        EXPECT_EQ(a.run.Notices(21), 1);
    }
}

TEST(ActionButton, ATorchLightsAndWarmsTheLavaBucketWarmsAndDungTrailsItsHaze) {
    ActionRun    a;
    PlayerCtrl&  player = a.Player();
    Btn_Action&  button = Button();
    FogMaskMngr& fog    = *engine::FindWithTag("FogMaskManager")->GetComponent<FogMaskMngr>();
    a.Hold(90);
    EXPECT_FLOAT_EQ(fog.playerFogMask->GetTransform().LocalScale().x, 7.0f)
        << "3 of the player's own and the torch's 4";
    EXPECT_TRUE(button.IsRoutineRunning("CheckWarming"));
    player.heat = 100.0f;
    // Stops short of 5 s so that the change of item falls between two gains of heat.
    a.run.Run(4.75);
    const float before = player.heat;
    a.Hold(97);
    // The torch's light goes at once, back to the player's own 3, while the warming routine is
    // kept because the bucket warms as well.
    EXPECT_FLOAT_EQ(fog.playerFogMask->GetTransform().LocalScale().x, 3.0f);
    a.run.Run(0.5);
    // By now 5.25 s have passed since the torch came to hand but only 0.5 s with the bucket, so
    // the gain relies on the time already waited.
    EXPECT_FLOAT_EQ(player.heat, before + 1.5f) << "the warmth goes on without a break";
    a.Hold(-1);
    // Bare hands carry nothing warm, which is what ends the routine.
    EXPECT_FALSE(button.IsRoutineRunning("CheckWarming"));

    a.Hold(108, 1);
    ASSERT_TRUE(button.pooEffectObj);
    // A reference of its own is needed, since the button drops its pointer to the haze with the
    // last dung and the object could not be checked through it.
    engine::GameObject& haze = *button.pooEffectObj;
    EXPECT_TRUE(haze.ActiveSelf());
    a.Bag().CallUseItem(0);
    EXPECT_FALSE(haze.ActiveSelf()) << "the last dung used, its haze goes";
    EXPECT_FALSE(button.pooEffectObj);
}

TEST(ActionButton, AForcedReleaseOnlyLetsTheClipGo) {
    ActionRun a;
    a.Hold(83, 2);
    a.Press();
    // Clears the touch and the player's state but not the hold, unlike a real release, which would
    // have cancelled the bar and saved the meal.
    Button().ForcePoinerUp();
    EXPECT_FALSE(a.Player().actBtnTouch);
    EXPECT_EQ(a.Player().PS, PS::Idle);
    EXPECT_TRUE(Button().longTimeTouch) << "the bar runs on";
    a.Frames(20);
    EXPECT_EQ(a.Bag().HandItem().itemValue, 1) << "and the meal is eaten";
    a.Release();
}

} // namespace
} // namespace vorrowdun
