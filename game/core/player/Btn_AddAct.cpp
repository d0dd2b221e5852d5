/*
 * Turns a press on the structure button or the door button into a use of the structure the windows
 * manager remembers. A press first asks Structure() for that object and then turns the player with
 * FaceTarget(); when either fails, nothing happens. After that the structure's item number picks
 * the action, for the main button through two range checks and then a switch. The late-frame step
 * hides the button by the same Structure() test, so button and presses agree on what still stands.
 */
#include "game/core/player/Btn_AddAct.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavObstacle.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/world/creatures/Altar.h"
#include "game/world/structures/SkillTowerBase.h"

namespace vorrowdun {

namespace {

constexpr int kRawMeat = 83;
constexpr int kRawFish = 85;

// Doors, walls, attack towers, cannons and the power towers: their button opens the upgrade.
bool Upgradable(int id) {
    // Two ranges, both ends included: 77 opens the upgrade window, while 78 goes on to the skill
    // tower check and 119 reaches the switch, where it opens the anvil.
    return (id >= 54 && id <= 77) || (id >= 120 && id <= 125);
}

bool IsSkillTower(int id) {
    return id >= 78 && id <= 80;
}

} // namespace

void Btn_AddAct::OnCreate() {
    VD = VDSystem::Find();
}

// A non-null result also proves that the windows manager exists, so callers use UIMngr::instance
// after it without another check.
engine::GameObject* Btn_AddAct::Structure() const {
    engine::GameObject* structure = UIMngr::instance ? UIMngr::instance->nearStructureGO.Get() : nullptr;
    return structure && structure->ActiveInHierarchy() ? structure : nullptr;
}

// True also means that VD and its player are set, which the toilet case in OnPointerDown relies on
// when it uses VD->playerCtrl unchecked.
bool Btn_AddAct::FaceTarget() const {
    PlayerCtrl* player = VD ? VD->playerCtrl.Get() : nullptr;
    if (!player || !player->targetObj) return false;
    player->RotationToTarget();
    return true;
}

void Btn_AddAct::OnLateFrame() {
    if (UIMngr::instance && !Structure()) UIMngr::instance->HideButtonAddAct();
}

void Btn_AddAct::SetSpriteImg() {
    if (!nearStructImg || !UIMngr::instance || !VD || !VD->database) return;
    const Item& item = *VD->database->ItemAt(UIMngr::instance->nearStructureID);
    nearStructImg->SetSprite(item.itemIcon ? item.itemIcon->name : std::string());
}

void Btn_AddAct::OnPointerDown() {
    engine::GameObject* structure = Structure();
    if (!structure || !FaceTarget()) return;
    UIMngr&   ui = *UIMngr::instance;
    const int id = ui.nearStructureID;
    if (Upgradable(id)) {
        ui.ShowUpgradeWindow();
        return;
    }
    if (IsSkillTower(id)) {
        if (auto* tower = structure->GetComponentInChildren<SkillTowerBase>()) tower->CastSkill();
        return;
    }
    switch (id) {
    case 45:
        ui.ShowHomeWindow();
        break;
    case 46:
        UseCampfire();
        break;
    case 47:
        ui.ShowCrafting();
        break;
    case 48:
        ui.ShowStorage();
        break;
    case 49:
        ui.ShowPurifier();
        break;
    case 50:
        // The toilet the button remembers, not whatever the view scan aims at now.
        VD->playerCtrl->GoToRestroom(*structure);
        break;
    case 51:
        ui.ShowFactory();
        break;
    case 52:
        ui.ShowBank();
        break;
    case 53:
        ui.ShowLaboratory();
        break;
    case 82:
        if (auto* altar = structure->GetComponent<Altar>()) altar->CastSpell();
        break;
    case 119:
        ui.ShowAnvilWindow();
        break;
    default: // the wooden trap and anything else: nothing to use
        break;
    }
}

void Btn_AddAct::UseCampfire() {
    Inventory* inventory = Inventory::instance.Get();
    if (!inventory) return;
    const int hand = inventory->HandItem().itemID;
    // With anything else in the hand, a press at the campfire has no effect.
    if (hand == kRawMeat || hand == kRawFish) inventory->DropItemOnCampfire();
}

void Btn_AddAct::OnSubPointerDown() {
    if (!Structure() || !FaceTarget()) return;
    if (Item::IsDoor(UIMngr::instance->nearStructureID)) OpenDoor();
}

void Btn_AddAct::OpenDoor() {
    engine::GameObject* door = Structure();
    if (!door) return;
    doorColl = door->GetComponent<engine::Collider>();
    if (!doorColl) return;
    auto*      obstacle = door->GetComponent<engine::NavObstacle>();
    auto*      animator = door->GetComponentInChildren<engine::Animator>();
    // The collider's trigger flag is the door's state, read once before it is changed. For an open
    // door it is true: the obstacle is enabled, the trigger flag becomes false and "Close" plays;
    // a closed door gets the opposite of each.
    const bool open     = doorColl->Trigger(); // an open door lets everything through
    if (obstacle) obstacle->SetEnabled(open);
    if (SoundMngr::instance) SoundMngr::instance->OpenDoorSound();
    doorColl->SetTrigger(!open);
    if (animator) animator->Play(open ? "Close" : "Open");
}

} // namespace vorrowdun
