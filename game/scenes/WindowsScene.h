// Scene data of the windows the windows manager opens and closes: the equipment window, the
// hand-craft, workbench, factory and laboratory windows, the home and level-key windows, the
// bank, anvil and upgrade windows (their contents in TradeWindowsScene), the purifier and storage
// windows, the inventory button with the bag window's link option,
// the worn-armour warnings and the five coin icons.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class HomeSystem;
class Inventory;
class UIMngr;

// A window's open and close animations ("On", "Off"), on real time, and the component that plays
// them.
void MakeAnimatedWindow(engine::GameObject& window);

// Builds the windows on `canvas` and hands them to `windows`; the coin icons fly to
// `coinCounter`. The inventory's bag window becomes the inventory set's window.
void BuildWindowSet(engine::Transform& canvas, UIMngr& windows, Inventory& inventory, HomeSystem& home,
                    engine::GameObject& coinCounter);

} // namespace vorrowdun
