#include "game/inventory/DroppedItem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/data/FindTagged.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"

#include <string>

namespace vorrowdun {

void DroppedItem::OnCreate() {
    GroundPickup::OnCreate();
    inventory      = TaggedComponent<Inventory>("Inventory");
    meshFilter     = gameObject().GetComponent<engine::MeshFilter>();
    sphereCollider = gameObject().GetComponent<engine::Collider>();
    rigidbody      = gameObject().GetComponent<engine::PhysicsBody>();
}

void DroppedItem::OnEnable() {
    GroundPickup::OnEnable();
    // Set, not turned: a ground item reused for a structure after another stands the same way.
    if (item.itemType == Item::ItemType::Structure) {
        transform().SetLocalScale(structScale);
        transform().SetEulerAngles(structRotate);
    } else {
        transform().SetLocalScale(engine::Vector3::One());
        transform().SetRotation({});
    }
    dropped = false;
    if (sphereCollider) sphereCollider->SetTrigger(false);
    if (rigidbody) rigidbody->SetKinematic(false);
    StartRoutine("Settle", Settle());
}

engine::Routine DroppedItem::Settle() {
    co_await engine::WaitSeconds(1.2f);
    dropped = true;
    // Resting on something higher it stays a body, and the height is looked at again.
    while (transform().Position().y > number2) co_await delay05Sec;
    if (rigidbody) rigidbody->SetKinematic(true);
    if (sphereCollider) sphereCollider->SetTrigger(true);
}

void DroppedItem::OnFrame() {
    // A debugging aid only: every frame R is held, a copy of what lies here goes to the bag.
    if (DropItemMngr::instance && DropItemMngr::instance->debugKeys && inventory &&
        engine::Input::Key(engine::KeyCode::R))
        inventory->AddDropItem(item);
}

bool DroppedItem::Accepts() const {
    return dropped && inventory &&
           (inventory->emptyInven || (item.plural && inventory->CheckItemExist(item.itemID)));
}

void DroppedItem::Arrive() {
    const int count = item.itemValue;
    const int id    = item.itemID;
    if (inventory->AddDropItem(item)) {
        gameObject().SetActive(false);
        if (SoundMngr::instance) SoundMngr::instance->ButtonDownSound();
        RunEvents::Report("picked up " + std::to_string(count) + " \u00d7 item " + std::to_string(id));
    } else if (MessageMngr::instance) {
        MessageMngr::instance->ShowMessage(1);
    }
}

bool DroppedItem::CookingItem() {
    int cooked = -1;
    if (item.itemID == 83) cooked = 84; // raw meat
    if (item.itemID == 85) cooked = 86; // raw fish
    if (cooked < 0) return false;
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(cooked, transform().Position());
    if (SoundMngr::instance) SoundMngr::instance->CampfireSmoke();
    gameObject().SetActive(false);
    return true;
}

} // namespace vorrowdun
