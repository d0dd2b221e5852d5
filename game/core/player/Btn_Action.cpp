/*
 * Drives the action button: a press reads the item in the hand and sets the player's state, and
 * for items that need time it starts a hold. TouchingButton fills the bar and calls
 * CallUseItemFunction when it is full; fishing runs its own bar and is settled on release. The
 * flag longTimeTouch keeps either bar running, and clearing it ends the routine at its next check.
 * SetActButton is the other half: it matches the carried model, build grid, light, warmth and dung
 * haze to the hand item, so it has to run after the hand changes.
 */
#include "game/core/player/Btn_Action.h"

#include "engine/anim/Animator.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/meta/rewards/Leaderboard.h"
#include "game/world/environment/FogMaskMngr.h"

namespace vorrowdun {

namespace {

using PS   = PlayerCtrl::PlayerState;
using Type = Item::ItemType;

// These five are item ids; kTorch also serves as an index into the item database.
constexpr int kTorch        = 90;
constexpr int kLavaBucket   = 97;
constexpr int kPoo          = 108;
constexpr int kHearthstone  = 112;
constexpr int kLevelKey     = 114;
// Levels are compared with GameMngr's levelIndex, and the last number is an achievement index.
constexpr int kEasyLevel    = 4;
constexpr int kLavaLevel    = 3;
constexpr int kEasyClearAch = 9;

// Effects shown at the player.
constexpr int kDustSmall    = 12;
constexpr int kSmokeExtract = 20;
constexpr int kStarVanish   = 30;
constexpr int kNuclear      = 35;
constexpr int kStarBigFall  = 39;

void ShowMessage(int id) {
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(id);
}

// What the hand item's type makes of the carried models: tools in the hand, the rest held.
bool IsTool(Type type) {
    return type == Type::Weapon || type == Type::Wrench || type == Type::Hammer || type == Type::Axe ||
           type == Type::Pickax || type == Type::Fishingrod;
}

// Axes, pickaxes and rods count as Another here although IsTool puts them in the hand.
PlayerCtrl::SelectItem SelectOf(Type type) {
    switch (type) {
    case Type::Weapon:
        return PlayerCtrl::SelectItem::Weapon;
    case Type::Wrench:
        return PlayerCtrl::SelectItem::Wrench;
    case Type::Hammer:
        return PlayerCtrl::SelectItem::Hammer;
    default:
        return PlayerCtrl::SelectItem::Another;
    }
}

// The state a press gives a hittable item.
PS SwingOf(const Item& item) {
    // Called for hittable items other than rods, which OnPressed handles itself.
    switch (item.itemType) {
    case Type::Weapon:
    case Type::Axe:
    case Type::Pickax:
    case Type::Hammer:
        return PS::ActionSwing;
    case Type::Bowl:
        return PS::ScoopUp;
    case Type::Wrench:
        return PS::Repair;
    default:
        return item.itemID == kPoo ? PS::Farming : PS::ActionSwing;
    }
}

// The empty container a water item leaves, or none.
int EmptyContainerOf(int id) {
    // Items 92 and 93 leave 91, and 95 and 96 leave 94; soda, 98, leaves nothing.
    if (id == 92 || id == 93) return 91;
    if (id == 95 || id == 96) return 94;
    return -1;
}

void RenewalCraft() {
    if (UIMngr::instance) UIMngr::instance->CallRenewalCraft();
}

} // namespace

void Btn_Action::OnCreate() {
    VD          = VDSystem::Find();
    inventory   = TaggedComponent<Inventory>("Inventory");
    RBDatabase  = TaggedComponent<RandomBoxDatabase>("ItemDatabase");
    fogMaskMngr = TaggedComponent<FogMaskMngr>("FogMaskManager");
    weaponObj   = engine::FindWithTag("CarryWeapon");
    itemObj     = engine::FindWithTag("CarryItem");
}

void Btn_Action::OnStart() {
    if (weaponObj) weaponMesh = weaponObj->GetComponent<engine::MeshFilter>();
    if (itemObj) itemMesh = itemObj->GetComponent<engine::MeshFilter>();
    if (tempBuildObj) tempBuildMesh = tempBuildObj->GetComponent<engine::MeshFilter>();
    // The size test makes sure that entry 90 exists before its power is read.
    if (VD && VD->database && VD->database->items.size() > kTorch)
        warmPower = VD->database->items[kTorch]->itemPower;
    if (transform().ChildCount() > 0)
        selectActImg = transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    if (loadingParentObj && loadingParentObj->GetTransform().ChildCount() > 0)
        loadingBarImage =
            loadingParentObj->GetTransform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    // The fishing bar is looked up by name, while the loading bar is simply the first child.
    if (fishingParentObj)
        if (engine::Transform* bar = fishingParentObj->GetTransform().Find("Bar"))
            fishingBarImage = bar->gameObject();
    // The objects are hidden last, once their meshes and bars have been fetched.
    for (engine::Ref<engine::GameObject>* shown :
         {&weaponObj, &itemObj, &tempBuildObj, &loadingParentObj, &fishingParentObj})
        if (*shown) (*shown)->SetActive(false);
}

PlayerCtrl* Btn_Action::Player() const {
    return VD ? VD->playerCtrl.Get() : nullptr;
}

const Item& Btn_Action::Hand() const {
    // Without an inventory the hand reads as an empty item, so callers need no null check.
    static const Item kEmpty;
    return inventory ? inventory->HandItem() : kEmpty;
}

void Btn_Action::UseOne() const {
    if (inventory) inventory->CallUseItem(inventory->selectActSlotIndex);
}

void Btn_Action::GiveItem(int id) const {
    // An item that the inventory does not take is dropped into the world instead of being lost.
    if (inventory && inventory->AddItem(id)) return;
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(id);
}

void Btn_Action::EffectAtPlayer(int effectID) const {
    if (EffectMngr::instance && VD && VD->playerTr)
        EffectMngr::instance->SetActiveObject(effectID, *VD->playerTr);
}

// ---------------------------------------------------------------- press and release

void Btn_Action::OnPressed(const engine::PointerEvent& e) {
    // One press at a time: another finger on the button meanwhile changes nothing, so a hold's
    // time is never counted twice.
    if (pressingPointer) return;
    // The event counts only with a finger on the screen or the left mouse button going down in
    // this frame.
    if (engine::Input::TouchCount() <= 0 && !engine::Input::MouseButtonDown(0)) return;
    PlayerCtrl* player = Player();
    if (!player) return;
    // The pointer is recorded only once a player is found, so a press without one does not block
    // the button.
    pressingPointer     = e.pointerId;
    player->actBtnTouch = true;
    const Item& hand    = Hand();
    if (player->selectItemType == PlayerCtrl::SelectItem::BareHands) {
        // Bare hands swing whatever the slot holds, so this test comes before any look at the
        // item.
        player->PS = PS::ActionSwing;
    } else if (hand.hittable) {
        if (hand.itemType != Type::Fishingrod) {
            player->PS = SwingOf(hand);
        } else if (player->StartFishing()) {
            player->PS    = PS::Fishing;
            // Fishing sets the hold flag itself instead of calling StartHold, because it runs the
            // turning bar and not the filling one.
            longTimeTouch = true;
            StartRoutine(ShowFishingBar());
        } else {
            player->PS = PS::ActionSwing; // a rod swung on land hits like any other item
        }
    } else if (hand.canInstall) {
        // Without a valid spot no hold starts, so nothing can be built; the release still clears
        // the touch.
        if (!player->ableBuild) {
            player->PS = PS::Idle;
            ShowMessage(4);
            return;
        }
        player->PS = PS::VainSwing;
        // Both carried models make way for the preview, which stands at the build grid with the
        // item's own mesh.
        if (weaponObj) weaponObj->SetActive(false);
        if (itemObj) itemObj->SetActive(false);
        if (tempBuildObj) {
            if (player->buildGridTr)
                tempBuildObj->GetTransform().SetPosition(player->buildGridTr->Position());
            if (tempBuildMesh && VD && VD->database)
                tempBuildMesh->SetMesh(engine::At(VD->database->itemsMesh, hand.itemID, "item mesh"));
            tempBuildObj->SetActive(true);
        }
        // While this stays true, a release counts as breaking off the build and takes the preview
        // away.
        player->building = true;
        StartHold();
    } else if (hand.itemType == Type::Food) {
        player->PS = PS::Eat;
        StartHold();
    } else if (hand.itemType == Type::Water) {
        // Soda is always drunk; any other water waters the bare farm plot the player aims at.
        if (hand.itemID == 98 || player->ConfirmDrink()) {
            player->PS = PS::Eat;
            StartHold();
            return;
        }
        player->PS        = PS::VainSwing;
        // The container is worked out before UseOne, since using the item changes the slot that
        // hand refers to.
        const int emptied = EmptyContainerOf(hand.itemID);
        if (emptied >= 0) {
            UseOne();
            GiveItem(emptied);
        }
        RenewalCraft();
    } else if (hand.itemType == Type::Medicine) {
        player->PS = PS::VainSwing;
        StartHold();
    } else if (hand.itemType == Type::Flower) {
        player->PS = PS::VainSwing;
    } else if (hand.itemType == Type::Consumable) {
        player->PS = PS::VainSwing;
        StartHold();
        // The spell sound accompanies the hold; the trip home is tried only when the bar is full.
        if (hand.itemID == kHearthstone && SoundMngr::instance) SoundMngr::instance->SpellStart();
    } else {
        player->PS = PS::VainSwing;
    }
}

void Btn_Action::StartHold() {
    // The flag goes up first, because the routine ends as soon as it finds it down.
    longTimeTouch = true;
    StartRoutine(TouchingButton());
}

void Btn_Action::OnReleased(const engine::PointerEvent& e) {
    // Lifting a finger other than the one that pressed is ignored, so it cannot cut the hold
    // short.
    if (pressingPointer && *pressingPointer != e.pointerId) return;
    pressingPointer.reset();
    PlayerCtrl* player = Player();
    if (!player) return;
    // A cast line is settled by CheckFishing, so the state is not set to Idle here.
    if (player->fishing) {
        if (fishingParentObj) fishingParentObj->SetActive(false);
        player->CheckFishing();
    } else {
        if (loadingParentObj) loadingParentObj->SetActive(false);
        player->PS = PS::Idle;
        // Still building means that the finger left before the bar was full: the preview goes and
        // the carried model returns. A finished build has already cleared the flag.
        if (player->building) {
            player->building = false;
            if (tempBuildObj) tempBuildObj->SetActive(false);
            if (itemObj) itemObj->SetActive(true);
        }
    }
    player->actBtnTouch = false;
    // Whichever bar routine is running sees this at its next check and ends.
    longTimeTouch       = false;
}

void Btn_Action::ForcePoinerUp() {
    PlayerCtrl* player = Player();
    // A finished use has already cleared actBtnTouch, so the call then does nothing.
    if (!player || !player->actBtnTouch) return;
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger("Normal");
    player->PS          = PS::Idle;
    player->actBtnTouch = false;
}

// ---------------------------------------------------------------- the two bars

engine::Routine Btn_Action::TouchingButton() {
    loadingTime = 0.0f;
    if (loadingBarImage) loadingBarImage->SetFillAmount(0.0f);
    if (loadingParentObj) loadingParentObj->SetActive(true);
    for (;;) {
        if (!longTimeTouch) co_return;
        // The hand slot is read again each frame: its item sets the length and gets the use.
        const float itemSpeed = Hand().itemSpeed;
        // With an itemSpeed of 2 the bar is half full after one second, and the use comes on the
        // first frame that finds the time at 2 or more. A speed of 0 goes straight to the use and
        // never reaches the division.
        if (loadingTime < itemSpeed) {
            loadingTime += engine::Time::Delta();
            if (loadingBarImage) loadingBarImage->SetFillAmount(loadingTime / itemSpeed);
        } else {
            // The call clears longTimeTouch, so the check on the next frame ends the loop and one
            // hold uses one item.
            CallUseItemFunction();
            if (PlayerCtrl* player = Player()) player->PS = PS::Idle;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine Btn_Action::ShowFishingBar() {
    // Here loadingTime is an angle in degrees, not seconds; the filling bar resets the same field
    // when it starts.
    loadingTime = 0.0f;
    if (fishingParentObj) fishingParentObj->SetActive(true);
    for (;;) {
        if (!longTimeTouch) co_return;
        // The angle runs down from 0 and returns to 0 once it has reached -360, a full turn, so
        // the bar keeps circling while the hold lasts.
        if (loadingTime > -360.0f)
            loadingTime -= engine::Time::Delta() * fishingBarSpeed;
        else
            loadingTime = 0.0f;
        if (fishingBarImage) fishingBarImage->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, loadingTime});
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- the use

void Btn_Action::CallUseItemFunction() {
    // This ends the hold, but pressingPointer stays set, so the finger must lift before another
    // press counts.
    longTimeTouch = false;
    if (loadingParentObj) loadingParentObj->SetActive(false);
    PlayerCtrl* player = Player();
    if (!player) return;
    const Item hand = Hand(); // a copy: using it changes the slot
    if (hand.canInstall) {
        if (tempBuildObj) tempBuildObj->SetActive(false);
        (void)player->ConstructBuilding();
        // The slot may hold something else after building, so the hand is drawn again; this also
        // brings back the model hidden by the press.
        SetActButton();
        player->building = false;
    } else if (hand.itemType == Type::Food) {
        player->EatFood(hand);
        UseOne();
        if (hand.itemID == 85 || hand.itemID == 86) GiveItem(89); // a fish leaves its bone
    } else if (hand.itemType == Type::Water) {
        player->DrinkWater(hand);
        // The full container is used up before the empty one is added, so a slot freed by the last
        // one is available to it.
        UseOne();
        if (const int emptied = EmptyContainerOf(hand.itemID); emptied >= 0) GiveItem(emptied);
        RenewalCraft();
    } else if (hand.itemType == Type::Medicine) {
        player->Heal(hand.itemPower);
        UseOne();
    } else if (hand.itemType == Type::Consumable) {
        switch (hand.itemID) {
        case 111: // bone extract: the lure
            EffectAtPlayer(kDustSmall);
            EffectAtPlayer(kSmokeExtract);
            UseOne();
            if (SoundMngr::instance) SoundMngr::instance->BoneExtractStart();
            break;
        case kHearthstone:
            // The stone is spent only if the trip succeeds; otherwise a message appears and it
            // stays.
            if (player->GoHome())
                UseOne();
            else
                ShowMessage(7);
            break;
        case kLevelKey:
            // UseLevelKey decides for itself whether the key is spent, so there is no UseOne here.
            UseLevelKey();
            break;
        case 115: // the missile strikes where the player stands
            EffectAtPlayer(kNuclear);
            UseOne();
            break;
        case 116:
        case 117:
        case 118: // random boxes: the box is used before its items come
            UseOne();
            if (RBDatabase) RBDatabase->RandomBoxItemChoice(hand.itemID);
            if (SoundMngr::instance) SoundMngr::instance->UpgradeSound();
            EffectAtPlayer(kStarVanish);
            break;
        default:
            break;
        }
    }
    // The eating or swinging clip stops even while the finger stays down.
    player->actBtnTouch = false;
}

void Btn_Action::UseLevelKey() {
    // Without a game manager the level counts as 0 and takes the ordinary branch at the end.
    const int level = GameMngr::instance ? GameMngr::instance->levelIndex : 0;
    if (level == kEasyLevel) {
        // "ClearEasyMode" is set once the game service took the achievement; until then the
        // achievement waits to be sent, and a second clear already counts as one.
        if (Leaderboard::Achieved(kEasyClearAch)) {
            // A key used after the achievement was already counted only brings this message and is
            // kept.
            ShowMessage(21);
            return;
        }
        if (Leaderboard::instance) Leaderboard::instance->SetAchievement(kEasyClearAch);
        ShowMessage(24);
        if (SoundMngr::instance) SoundMngr::instance->GetNewModeSound();
        EffectAtPlayer(kStarVanish);
        UseOne();
    } else if (level == kLavaLevel) {
        // The last level has no next one to open: the key only shines and stays.
        ShowMessage(23);
        if (SoundMngr::instance) SoundMngr::instance->GetNewModeSound();
        EffectAtPlayer(kStarVanish);
        EffectAtPlayer(kStarBigFall);
    } else if (UIMngr::instance && UIMngr::instance->ShowGetKeyWindow()) {
        // The key is spent only when the window really opened; otherwise the player gets a message
        // and keeps it.
        UseOne();
    } else {
        ShowMessage(21);
    }
}

// ---------------------------------------------------------------- the hands

void Btn_Action::SetActButton() {
    PlayerCtrl* player = Player();
    if (!player) return;
    const Item& hand = Hand();
    if (hand.itemType == Type::None) {
        // Repairing cannot go on with an empty hand.
        if (player->PS == PS::Repair) player->PS = PS::Idle;
        player->selectItemType = PlayerCtrl::SelectItem::BareHands;
        if (selectActImg) selectActImg->SetSprite(BasicImg);
        if (weaponObj) weaponObj->SetActive(false);
        if (itemObj) itemObj->SetActive(false);
        player->UnShowBuildGrid();
    } else {
        if (selectActImg) selectActImg->SetSprite(hand.itemIcon ? hand.itemIcon->name : std::string());
        player->selectItemType = SelectOf(hand.itemType);
        const std::string mesh = VD && VD->database
                                     ? engine::At(VD->database->itemsMesh, hand.itemID, "item mesh")
                                     : std::string();
        const bool        tool = IsTool(hand.itemType);
        // Exactly one of the two models is meant to show: the weapon object for tools, the item
        // object for everything else.
        if (weaponObj) weaponObj->SetActive(tool);
        if (itemObj) itemObj->SetActive(!tool);
        if (tool && weaponMesh) weaponMesh->SetMesh(mesh);
        if (!tool && itemMesh) {
            itemMesh->SetMesh(mesh);
            // Structures are carried at half size. The scale is set for other items too, because
            // the same object is reused and would otherwise stay small.
            const float scale = hand.itemType == Type::Structure ? 0.5f : 1.0f;
            itemObj->GetTransform().SetLocalScale({scale, scale, scale});
        }
        if (hand.canInstall)
            player->ShowBuildGrid();
        else
            player->UnShowBuildGrid();
    }

    // The torch lights a wider hole in the night while it is in the hand.
    if (hand.itemID == kTorch && !haveLight) {
        // haveLight limits the mask change to the moment the torch comes or goes. With a sight of
        // 5 and an item range of 3 the hole becomes 8, then 5 again.
        haveLight = true;
        if (fogMaskMngr) fogMaskMngr->SetPlayerFogMask(player->sightRange + hand.itemRange);
    } else if (hand.itemID != kTorch && haveLight) {
        haveLight = false;
        if (fogMaskMngr) fogMaskMngr->SetPlayerFogMask(player->sightRange);
    }
    // The torch and the lava bucket warm the player while they are in the hand.
    const bool warm = hand.itemID == kTorch || hand.itemID == kLavaBucket;
    // Changing from torch to lava bucket keeps warm true, so the running routine goes on and its
    // wait is not restarted.
    if (warm && !warming) {
        warming = true;
        StartRoutine("CheckWarming", CheckWarming());
    } else if (!warm && warming) {
        StopRoutine("CheckWarming");
        warming = false;
    }
    // Only the wrench keeps a repair going; changing to another item ends it.
    if (player->PS == PS::Repair && player->selectItemType != PlayerCtrl::SelectItem::Wrench)
        player->PS = PS::Idle;
    // Carried dung trails its haze.
    if (hand.itemID == kPoo && !pooEffectObj) {
        // The effect is kept so that later calls neither start a second one nor lose the one to
        // switch off.
        if (EffectMngr::instance && itemObj)
            pooEffectObj =
                EffectMngr::instance->SetActiveFollowObject(pooEffectID, itemObj->GetTransform(), true);
    } else if (hand.itemID != kPoo && pooEffectObj) {
        // The effect is switched off before the reference is dropped, since nothing here could
        // reach it afterwards.
        pooEffectObj->SetActive(false);
        pooEffectObj.Reset();
    }
    if (UIMngr::instance && UIMngr::instance->renewOpenedWindow) UIMngr::instance->RenewalActButton();
}

engine::Routine Btn_Action::CheckWarming() {
    for (;;) {
        if (!warming) co_return;
        // The wait comes before the heat, so holding a warm item for less than one interval gives
        // none.
        co_await delayWarmWait;
        // The amount is the torch's power, read at start, and applies to the lava bucket as well.
        if (PlayerCtrl* player = Player()) player->UpHeat(warmPower);
    }
}

} // namespace vorrowdun
