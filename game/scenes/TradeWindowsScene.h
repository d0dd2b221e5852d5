// Scene data of the contents of the bank, anvil and upgrade windows, and the open sign every
// placed bank carries.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class UIMngr;

// The bank window's tabs, its two pages of slots, the limit text, the exchange button and the
// closed panel with its reopen button and labels; the labels go to the windows manager.
void FillBankWindow(engine::GameObject& window, UIMngr& windows);
// The hand item with its durability, the repair and free-repair buttons and the cool-down.
void FillAnvilWindow(engine::GameObject& window, UIMngr& windows);
// This level and the next, their materials, the cover and the upgrade button.
void FillUpgradeWindow(engine::GameObject& window, UIMngr& windows);
// A placed bank's open sign over it ("Canvas_Bank").
void AddBankSign(engine::Transform& bank, float height);

} // namespace vorrowdun
