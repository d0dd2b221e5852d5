#include "game/scenes/WindowsScene.h"

#include "engine/core/World.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/run/GameMngr.h"
#include "game/data/FindTagged.h"
#include "game/inventory/BasicCraftChildPage.h"
#include "game/inventory/BasicCraftSlot.h"
#include "game/inventory/BasicCraftSystem.h"
#include "game/inventory/CharacterSlot.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/CoinIcon.h"
#include "game/inventory/CraftChildPage.h"
#include "game/inventory/CraftSlot.h"
#include "game/inventory/CraftSystem.h"
#include "game/inventory/FactoryChildPage.h"
#include "game/inventory/FactorySlot.h"
#include "game/inventory/FactorySystem.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Laboratory.h"
#include "game/inventory/LaboratorySlot.h"
#include "game/inventory/PurifierDropEvent.h"
#include "game/inventory/PurifierSlot.h"
#include "game/inventory/PurifierSystem.h"
#include "game/inventory/Storage.h"
#include "game/inventory/StorageSlot.h"
#include "game/inventory/StorageSystem.h"
#include "game/inventory/UIMngr.h"
#include "game/inventory/WindowAnimation.h"
#include "game/inventory/WindowOnOff.h"
#include "game/scenes/TradeWindowsScene.h"
#include "game/scenes/Widgets.h"

#include <string>

namespace vorrowdun {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// The left side of the screen holds the station windows, which open beside the bag window in the
// middle; the equipment window stands there too, and the hand craft on the right, while the bag
// is open alone. All stay above the stick and the action buttons.
constexpr Vector2 kLeftSide{-680.0f, 190.0f};
constexpr Vector2 kRightSide{680.0f, 190.0f};
constexpr Vector2 kStationSize{520.0f, 580.0f};
constexpr Vector2 kMiddle{0.0f, 60.0f};
constexpr Vector2 kMiddleSize{700.0f, 500.0f};

constexpr float kSlotSize = 105.0f;
constexpr float kSlotStep = 115.0f;

// A window: its frame, its open and close animations, and its component that plays them.
GameObject& Window(const std::string& name, Transform& canvas, Vector2 at, Vector2 size) {
    GameObject& window = Widget(name, canvas, at, size);
    AddImage(window, "WindowFrame");
    MakeAnimatedWindow(window);
    return window;
}

// A recipe slot: its frame, then the icon, the count and the black cover its script finds by
// index.
// The slots of a page are "Slot0", "Slot1" and on.
template <class Slot> void RecipeSlotWidget(Transform& page, Vector2 at) {
    GameObject& slot = Widget("Slot" + std::to_string(page.ChildCount()), page, at, {kSlotSize, kSlotSize});
    AddImage(slot, "RecipeSlot");
    AddImage(Filling("Icon", slot.transform(), 12.0f), "").SetTouchTarget(false);
    AddSlotCount(slot.transform());
    AddImage(Filling("BlackCover", slot.transform()), "BlackCover").SetTouchTarget(false);
    slot.AddComponent<Slot>();
}

// A grid of `count` recipe slots, four a row, centred on the page.
template <class Slot> void SlotGrid(Transform& page, int count) {
    const int rows = (count + 3) / 4;
    for (int i = 0; i < count; ++i) {
        const float x = kSlotStep * (static_cast<float>(i % 4) - 1.5f);
        const float y = kSlotStep * (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(i / 4));
        RecipeSlotWidget<Slot>(page, {x, y});
    }
}

// What every station window has under its slots: the selection frame, the materials and the
// name of the selection, and the two make buttons at one place.
void StationParts(RecipeStation& station, GameObject& window, UIMngr& windows) {
    Transform&     w = window.transform();
    engine::Image& frame =
        AddImage(Widget("SelectSlot", w, {}, {kSlotSize + 10.0f, kSlotSize + 10.0f}), "SelectFrame");
    frame.SetTouchTarget(false);
    frame.SetEnabled(false);
    station.selectSlotImg   = frame;
    station.tooltipNameText = AddText(Widget("TooltipName", w, {0.0f, -150.0f}, {480.0f, 44.0f}), 32.0f);
    station.tooltipText     = AddText(Widget("Tooltip", w, {0.0f, -192.0f}, {480.0f, 40.0f}), 26.0f);
    station.tooltipNameText->SetEnabled(false);
    station.tooltipText->SetEnabled(false);
    GameObject& make = Widget("MakingButton", w, {0.0f, -248.0f}, {220.0f, 70.0f});
    AddButton(make, "MakeButton", windows, "CallMakingItem", [u = &windows] { u->CallMakingItem(); });
    GameObject& grey = Widget("NotMakingButton", w, {0.0f, -248.0f}, {220.0f, 70.0f});
    AddButton(grey, "MakeButtonGrey", windows, "CallNotMakingItem",
              [u = &windows] { u->CallNotMakingItem(); });
    station.makingButton    = make;
    station.notMakingButton = grey;
}

// A station window with pages: the pages first (its children 0 and on), then the arrows with
// the page number between them when there is more than one page.
template <class Station, class Page, class Slot>
Station& PagedWindow(const char* name, const char* tag, Transform& canvas, UIMngr& windows, int pages,
                     engine::Ref<GameObject>& windowField) {
    GameObject& window = Window(name, canvas, kLeftSide, kStationSize);
    window.SetTag(tag);
    Station& station = window.AddComponent<Station>();
    for (int p = 0; p < pages; ++p) {
        GameObject& page = Widget("Page" + std::to_string(p + 1), window.transform(), {0.0f, 50.0f},
                                  {4.0f * kSlotStep, 3.0f * kSlotStep});
        page.AddComponent<Page>();
        SlotGrid<Slot>(page.transform(), 12);
        station.slotsPageObjs.emplace_back(page);
    }
    if (pages > 1) {
        Transform& w = window.transform();
        AddButton(Widget("LeftArrow", w, {-200.0f, 245.0f}, {70.0f, 70.0f}), "ArrowLeft", station,
                  "LeftPageClick", [s = &station] { s->LeftPageClick(); });
        AddButton(Widget("RightArrow", w, {200.0f, 245.0f}, {70.0f, 70.0f}), "ArrowRight", station,
                  "RightPageClick", [s = &station] { s->RightPageClick(); });
        station.pageNumber = AddText(Widget("PageNumber", w, {0.0f, 245.0f}, {100.0f, 50.0f}), 32.0f);
    }
    StationParts(station, window, windows);
    windowField = window;
    return station;
}

// The equipment window: the chest slot over the shoes slot, each with a placeholder picture, the
// piece's icon and its durability bar.
GameObject& EquipmentWindow(Transform& canvas) {
    GameObject& window = Window("CharacterWindow", canvas, {-680.0f, 150.0f}, {400.0f, 440.0f});
    window.SetTag("CharacterWindow");
    window.AddComponent<CharacterWindow>();
    const struct {
        const char* name;
        const char* placeholder;
        float       y;
    } slots[] = {{"ChestSlot", "ChestSlotBase", 90.0f}, {"ShoesSlot", "ShoesSlotBase", -90.0f}};
    for (const auto& s : slots) {
        // The slot's frame takes the touches: the placeholder hides while a piece is worn.
        GameObject& slot = Widget(s.name, window.transform(), {0.0f, s.y}, {140.0f, 140.0f});
        AddImage(slot, "EquipSlot");
        AddImage(Filling("Base", slot.transform(), 10.0f), s.placeholder).SetTouchTarget(false);
        AddImage(Filling("Icon", slot.transform(), 14.0f), "").SetTouchTarget(false);
        AddDurabilityBar(slot.transform());
        slot.AddComponent<CharacterSlot>();
    }
    return window;
}

GameObject& HandCraftWindow(Transform& canvas, UIMngr& windows) {
    GameObject& window = Window("BasicCraftWindow", canvas, kRightSide, kStationSize);
    window.SetTag("BasicCraftSystem");
    BasicCraftSystem& station = window.AddComponent<BasicCraftSystem>();
    GameObject&       page =
        Widget("Page", window.transform(), {0.0f, 120.0f}, {2.0f * kSlotStep, 2.0f * kSlotStep});
    page.AddComponent<BasicCraftChildPage>();
    for (int i = 0; i < 4; ++i)
        RecipeSlotWidget<BasicCraftSlot>(page.transform(), {kSlotStep * (static_cast<float>(i % 2) - 0.5f),
                                                            kSlotStep * (0.5f - static_cast<float>(i / 2))});
    StationParts(station, window, windows);
    return window;
}

GameObject& LaboratoryWindow(Transform& canvas, UIMngr& windows) {
    GameObject& window = Window("LaboratoryWindow", canvas, kLeftSide, kStationSize);
    window.SetTag("LaboratorySystem");
    Laboratory& station = window.AddComponent<Laboratory>();
    GameObject& slots   = Widget("Slots", window.transform(), {0.0f, 120.0f}, {4.0f * kSlotStep, kSlotStep});
    SlotGrid<LaboratorySlot>(slots.transform(), 4);
    station.slotsObjs = slots;
    StationParts(station, window, windows);
    station.coinImg =
        AddImage(Widget("CoinImage", window.transform(), {-40.0f, -100.0f}, {40.0f, 40.0f}), "CoinIcon");
    station.coinImg->SetTouchTarget(false);
    station.coinImg->SetEnabled(false);
    station.tooltipMoneyText =
        AddText(Widget("Price", window.transform(), {40.0f, -100.0f}, {120.0f, 40.0f}), 28.0f);
    station.tooltipMoneyText->SetEnabled(false);
    return window;
}

// A water gauge of the purifier window: its bar filling from the left, its count at its right end.
engine::Image& WaterBar(const char* name, Transform& window, float y, engine::Ref<engine::Text>& count) {
    GameObject&    bar  = Widget(name, window, {-40.0f, y}, {300.0f, 36.0f});
    engine::Image& fill = AddImage(bar, "DurabilityBar");
    fill.SetFill(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    fill.SetTouchTarget(false);
    count = AddText(Widget(std::string(name) + "Text", window, {160.0f, y}, {80.0f, 40.0f}), 30.0f);
    return fill;
}

// The purifier window: the drop area for dirty water at the top, the dirty and clean gauges (the
// clean one with its maximum), the clean bottle and bucket slots, and the station's parts.
GameObject& PurifierWindow(Transform& canvas, UIMngr& windows, PurifierSystem& purifier) {
    GameObject& window = Window("PurifierWindow", canvas, kLeftSide, kStationSize);
    Transform&  w      = window.transform();
    GameObject& drop   = Widget("DropArea", w, {0.0f, 200.0f}, {300.0f, 110.0f});
    AddImage(drop, "RecipeSlot");
    drop.AddComponent<PurifierDropEvent>();
    purifier.dirtyWaterBar = WaterBar("DirtyWater", w, 110.0f, purifier.dirtyWaterText);
    purifier.cleanWaterBar = WaterBar("CleanWater", w, 60.0f, purifier.cleanWaterText);
    purifier.cleanMaxText  = AddText(Widget("CleanMax", w, {220.0f, 60.0f}, {80.0f, 40.0f}), 30.0f);
    GameObject& slots      = Widget("Slots", w, {0.0f, -40.0f}, {2.0f * kSlotStep, kSlotStep});
    for (int i = 0; i < 2; ++i)
        RecipeSlotWidget<PurifierSlot>(slots.transform(), {kSlotStep * (static_cast<float>(i) - 0.5f), 0.0f});
    purifier.slotsObj      = slots;
    purifier.PurifierUIObj = window;
    StationParts(purifier, window, windows);
    return window;
}

// The storage window: the bound box's twelve slots, four a row ("Slot0" to "Slot11"), with the
// selection's rim and the selected item's name; its controller lives beside the inventory.
GameObject& StorageWindow(Transform& canvas, StorageSystem& storage) {
    GameObject&    window = Window("StorageWindow", canvas, kLeftSide, kStationSize);
    Transform&     w      = window.transform();
    engine::Image& frame =
        AddImage(Widget("SelectSlot", w, {}, {kSlotSize + 10.0f, kSlotSize + 10.0f}), "SlotHighlight");
    frame.SetTouchTarget(false);
    frame.SetEnabled(false);
    storage.selectSlotImg = frame;
    GameObject& slots     = Widget("Slots", w, {0.0f, 50.0f}, {4.0f * kSlotStep, 3.0f * kSlotStep});
    for (int i = 0; i < Storage::kSlotCount; ++i) {
        GameObject& slot = ItemSlot(
            slots.transform(),
            {kSlotStep * (static_cast<float>(i % 4) - 1.5f), kSlotStep * (1.0f - static_cast<float>(i / 4))},
            kSlotSize, "InvenSlot");
        slot.SetName("Slot" + std::to_string(i));
        slot.AddComponent<StorageSlot>();
    }
    storage.slotsObj    = slots;
    storage.tooltipText = AddText(Widget("Tooltip", w, {0.0f, -170.0f}, {480.0f, 44.0f}), 32.0f);
    return window;
}

// The home window of a tent: its label and the button that makes the tent the home.
GameObject& HomeWindow(Transform& canvas, UIMngr& windows, HomeSystem& home) {
    GameObject& window = Window("SettingHomeWindow", canvas, kMiddle, {600.0f, 300.0f});
    windows.textList.registerHome =
        AddText(Widget("RegisterHome", window.transform(), {0.0f, 60.0f}, {520.0f, 60.0f}), 32.0f);
    AddButton(Widget("ConfirmButton", window.transform(), {0.0f, -70.0f}, {220.0f, 80.0f}), "ConfirmButton",
              home, "FixHome", [h = &home] { h->FixHome(); });
    return window;
}

// The level-key window: the level's picture; it shows for a moment and goes by itself.
GameObject& LevelKeyWindow(Transform& canvas, UIMngr& windows) {
    GameObject& window       = Window("GetKeyWindow", canvas, {0.0f, 250.0f}, {600.0f, 320.0f});
    GameObject& picture      = Widget("LevelImage", window.transform(), {}, {400.0f, 240.0f});
    windows.unlockLevelImage = AddImage(picture, "");
    windows.unlockLevelImage->SetTouchTarget(false);
    AddTriggers(picture, {"Boing"}).SetUnscaledTime(true);
    picture.AddComponent<WindowAnimation>();
    return window;
}

} // namespace

void MakeAnimatedWindow(GameObject& window) {
    // On real time: a window closes even while the game stands still (a pause, an ad awaited).
    AddTriggers(window, {"On", "Off"}).SetUnscaledTime(true);
    window.AddComponent<WindowOnOff>();
}

void BuildWindowSet(Transform& canvas, UIMngr& windows, Inventory& inventory, HomeSystem& home,
                    engine::GameObject& coinCounter) {
    UIMngr::UIWindowOBJ& w = windows.UIWindow;

    // The bag window of the inventory is the inventory set's window.
    w.inventory = inventory.mainInventory;
    if (GameObject* bag = inventory.mainInventory.Get()) MakeAnimatedWindow(*bag);

    w.character  = EquipmentWindow(canvas);
    w.basicCraft = HandCraftWindow(canvas, windows);
    PagedWindow<CraftSystem, CraftChildPage, CraftSlot>("CraftWindow", "CraftSystem", canvas, windows, 4,
                                                        w.craft);
    PagedWindow<FactorySystem, FactoryChildPage, FactorySlot>("FactoryWindow", "FactorySystem", canvas,
                                                              windows, 1, w.factory);
    w.laboratory = LaboratoryWindow(canvas, windows);
    // The windows of the bank, the upgrade and the anvil.
    w.bank = Window("BankWindow", canvas, kMiddle, kMiddleSize);
    if (auto* purifier = TaggedComponent<PurifierSystem>("BuildManager"))
        w.purifier = PurifierWindow(canvas, windows, *purifier);
    if (auto* storage = inventory.gameObject().GetComponent<StorageSystem>())
        w.storage = StorageWindow(canvas, *storage);
    w.upgradeBuild = Window("UpgradeWindow", canvas, kMiddle, kMiddleSize);
    w.anvil        = Window("AnvilWindow", canvas, kMiddle, kMiddleSize);
    FillBankWindow(*w.bank, windows);
    FillUpgradeWindow(*w.upgradeBuild, windows);
    FillAnvilWindow(*w.anvil, windows);
    w.settingHome  = HomeWindow(canvas, windows, home);
    w.getKeyWindow = LevelKeyWindow(canvas, windows);
    // The station windows hide themselves once built; the others start hidden.
    for (GameObject* hidden : {w.bank.Get(), w.purifier.Get(), w.storage.Get(), w.upgradeBuild.Get(),
                               w.anvil.Get(), w.settingHome.Get(), w.getKeyWindow.Get()})
        if (hidden) hidden->SetActive(false);

    // The inventory button (top right, left of the day dial) and, on the bag window, the
    // option that links the equipment and hand craft to it, with its check mark.
    AddButton(Widget("InventoryButton", canvas,
                     {kTopRight, kTopRight, kTopRight, {-330.0f, -40.0f}, {110.0f, 110.0f}}),
              "InventoryButton", windows, "ShowInventory", [u = &windows] { u->ShowInventory(); });
    if (GameObject* bag = inventory.mainInventory.Get()) {
        GameObject& link = Widget("LinkButton", bag->transform(), {350.0f, 230.0f}, {60.0f, 60.0f});
        AddButton(link, "LinkButton", windows, "SetSubInvenLink", [u = &windows] { u->SetSubInvenLink(); });
        windows.linkupSubCheck = AddImage(Filling("Check", link.transform(), 8.0f), "LinkCheck");
        windows.linkupSubCheck->SetTouchTarget(false);
    }

    // The worn-armour warnings under the gauge bars.
    windows.durChestIcon =
        Widget("DurChestIcon", canvas, {kTopLeft, kTopLeft, kTopLeft, {40.0f, -320.0f}, {56.0f, 56.0f}});
    AddImage(*windows.durChestIcon, "DurWarnChest").SetTouchTarget(false);
    windows.durShoesIcon =
        Widget("DurShoesIcon", canvas, {kTopLeft, kTopLeft, kTopLeft, {104.0f, -320.0f}, {56.0f, 56.0f}});
    AddImage(*windows.durShoesIcon, "DurWarnShoes").SetTouchTarget(false);

    // Five coin icons over the player, flying to the coin counter.
    GameObject& coins     = Widget("CoinIconGroup", canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
    windows.coinIconGroup = coins;
    windows.coinDstn      = coinCounter.GetTransform();
    for (int i = 0; i < UIMngr::kCoinIconCount; ++i) {
        GameObject& icon = Widget("CoinIcon", coins.transform(), {0.0f, 110.0f}, {60.0f, 60.0f});
        AddImage(icon, "CoinIcon").SetTouchTarget(false);
        AddText(Widget("CoinText", icon.transform(), {0.0f, -40.0f}, {120.0f, 36.0f}), 26.0f);
        icon.AddComponent<CoinIcon>();
    }
}

} // namespace vorrowdun
