#include "game/data/BlueprintDatabase.h"

#include "game/core/run/GameMngr.h"
#include "game/data/FindTagged.h"
#include "game/data/Language.h"
#include "game/data/MaterialsText.h"
#include "game/data/RecipeLookup.h"

#include <array>
#include <string_view>

namespace vorrowdun {
namespace {

struct CraftRow {
    int              result;
    std::vector<int> ingredients;
    std::vector<int> amount;
};

struct RepairRow {
    int              target;
    std::vector<int> ingredients;
    std::vector<int> amount;
    std::string_view itemAct;
};

// clang-format off
const std::array<CraftRow, 78> kCraft = {{
//   result ingredients    amount
    {16,    {105, 9},      {2, 5}},     // Chest_Iron: Leather, Iron
    {17,    {16, 105, 10}, {1, 2, 5}},  // Chest_Silver: Chest_Iron, Leather, Silver
    {18,    {17, 105, 11}, {1, 3, 5}},  // Chest_Gold: Chest_Silver, Leather, Gold
    {19,    {18, 105, 12}, {1, 4, 5}},  // Chest_Dia: Chest_Gold, Leather, Diamond
    {20,    {105, 9},      {2, 5}},     // Shoes_Iron: Leather, Iron
    {21,    {20, 105, 10}, {1, 2, 5}},  // Shoes_Silver: Shoes_Iron, Leather, Silver
    {22,    {21, 105, 11}, {1, 3, 5}},  // Shoes_Gold: Shoes_Silver, Leather, Gold
    {23,    {22, 105, 12}, {1, 4, 5}},  // Shoes_Dia: Shoes_Gold, Leather, Diamond
    {24,    {5},           {5}},        // Sword_Wood: Wood
    {25,    {24, 6},       {1, 5}},     // Sword_Stone: Sword_Wood, Stone
    {26,    {25, 9},       {1, 5}},     // Sword_Iron: Sword_Stone, Iron
    {27,    {26, 10},      {1, 3}},     // Sword_Silver: Sword_Iron, Silver
    {28,    {27, 11},      {1, 3}},     // Sword_Gold: Sword_Silver, Gold
    {29,    {28, 12},      {1, 3}},     // Sword_Dia: Sword_Gold, Diamond
    {30,    {5},           {5}},        // Axe_Wood: Wood
    {31,    {30, 6},       {1, 5}},     // Axe_Stone: Axe_Wood, Stone
    {32,    {31, 9},       {1, 5}},     // Axe_Iron: Axe_Stone, Iron
    {33,    {32, 10},      {1, 3}},     // Axe_Silver: Axe_Iron, Silver
    {34,    {33, 11},      {1, 3}},     // Axe_Gold: Axe_Silver, Gold
    {35,    {34, 12},      {1, 3}},     // Axe_Dia: Axe_Gold, Diamond
    {36,    {5},           {5}},        // Pickax_Wood: Wood
    {37,    {36, 6},       {1, 5}},     // Pickax_Stone: Pickax_Wood, Stone
    {38,    {37, 9},       {1, 5}},     // Pickax_Iron: Pickax_Stone, Iron
    {39,    {38, 10},      {1, 3}},     // Pickax_Silver: Pickax_Iron, Silver
    {40,    {39, 11},      {1, 3}},     // Pickax_Gold: Pickax_Silver, Gold
    {41,    {40, 12},      {1, 3}},     // Pickax_Dia: Pickax_Gold, Diamond
    {42,    {107, 5},      {2, 3}},     // FishingRod: Cobweb, Wood
    {43,    {42, 5, 12},   {1, 2, 3}},  // FishingRod_L: FishingRod, Wood, Diamond
    {44,    {9, 10},       {4, 1}},     // Wrench: Iron, Silver
    {45,    {105, 5},      {2, 2}},     // Tent: Leather, Wood
    {46,    {5, 8},        {4, 4}},     // Campfire: Wood, Coal
    {47,    {5},           {6}},        // Worktable: Wood
    {48,    {5, 9},        {8, 8}},     // Storage: Wood, Iron
    {49,    {5, 9, 8},     {4, 4, 4}},  // Purifier: Wood, Iron, Coal
    {50,    {99, 5, 6},    {4, 4, 6}},  // Toilet: Grass, Wood, Stone
    {51,    {5, 6, 9},     {8, 4, 4}},  // Factory: Wood, Stone, Iron
    {52,    {10, 11},      {4, 8}},     // Bank: Silver, Gold
    {53,    {11, 12},      {4, 4}},     // Laboratory: Gold, Diamond
    {54,    {5},           {3}},        // Door_Wood: Wood
    {55,    {5, 6},        {3, 4}},     // Door_Stone: Wood, Stone
    {56,    {6, 9},        {3, 6}},     // Door_Iron: Stone, Iron
    {57,    {9, 10},       {6, 6}},     // Door_Silver: Iron, Silver
    {58,    {10, 11},      {7, 7}},     // Door_Gold: Silver, Gold
    {59,    {11, 12},      {8, 8}},     // Door_Dia: Gold, Diamond
    {60,    {5},           {3}},        // Wall_Wood: Wood
    {61,    {5, 6},        {3, 4}},     // Wall_Stone: Wood, Stone
    {62,    {6, 9},        {3, 6}},     // Wall_Iron: Stone, Iron
    {63,    {9, 10},       {6, 6}},     // Wall_Silver: Iron, Silver
    {64,    {10, 11},      {7, 7}},     // Wall_Gold: Silver, Gold
    {65,    {11, 12},      {8, 8}},     // Wall_Dia: Gold, Diamond
    {66,    {106, 5},      {2, 12}},    // ATower_Wood: Bone, Wood
    {67,    {106, 5, 6},   {2, 6, 10}}, // ATower_Stone: Bone, Wood, Stone
    {68,    {106, 6, 9},   {2, 6, 10}}, // ATower_Iron: Bone, Stone, Iron
    {69,    {106, 9, 10},  {2, 6, 10}}, // ATower_Silver: Bone, Iron, Silver
    {70,    {106, 10, 11}, {2, 6, 10}}, // ATower_Gold: Bone, Silver, Gold
    {71,    {106, 11, 12}, {2, 6, 10}}, // ATower_Dia: Bone, Gold, Diamond
    {72,    {8, 5},        {2, 12}},    // Cannon_Wood: Coal, Wood
    {73,    {8, 5, 6},     {2, 6, 10}}, // Cannon_Stone: Coal, Wood, Stone
    {74,    {8, 6, 9},     {2, 6, 10}}, // Cannon_Iron: Coal, Stone, Iron
    {75,    {8, 9, 10},    {2, 6, 10}}, // Cannon_Silver: Coal, Iron, Silver
    {76,    {8, 10, 11},   {2, 6, 10}}, // Cannon_Gold: Coal, Silver, Gold
    {77,    {8, 11, 12},   {2, 6, 10}}, // Cannon_Dia: Coal, Gold, Diamond
    {81,    {5, 106},      {3, 1}},     // Trap_Wood: Wood, Bone
    {90,    {5, 8},        {2, 2}},     // Torch: Wood, Coal
    {91,    {7},           {4}},        // Bottle: Sand
    {94,    {9},           {4}},        // Bucket: Iron
    {109,   {99, 102},     {2, 1}},     // Bandage: Grass, FlowerW_Pick
    {111,   {106, 89},     {30, 10}},   // Bone_Extract: Bone, Fish_Bone
    {112,   {13, 14, 15},  {1, 1, 1}},  // Hearthstone: Stone_Green, Stone_Red, Stone_Yellow
    {119,   {9},           {8}},        // Anvil: Iron
    {120,   {9, 6},        {4, 4}},     // TransTower_Step01: Iron, Stone
    {121,   {9, 6},        {8, 8}},     // TransTower_Step02: Iron, Stone
    {122,   {9, 6},        {12, 12}},   // TransTower_Step03: Iron, Stone
    {123,   {9, 6},        {16, 16}},   // TransTower_Step04: Iron, Stone
    {124,   {9, 13, 14},   {20, 4, 4}}, // TransTower_Step05: Iron, Stone_Green, Stone_Red
    {125,   {9, 13, 14},   {24, 8, 8}}, // TransTower_Step06: Iron, Stone_Green, Stone_Red
    {133,   {5, 9},        {4, 4}},     // Hammer: Wood, Iron
    {134,   {133, 9, 12},  {1, 4, 5}},  // Hammer_Dia: Hammer, Iron, Diamond
}};

const std::array<RepairRow, 31> kRepair = {{
//   target ingredients amount  itemAct
    {16,    {105, 9},   {2, 5}, "Leather 2, Iron 5"},    // Chest_Iron
    {17,    {105, 10},  {2, 5}, "Leather 2, Silver 5"},  // Chest_Silver
    {18,    {105, 11},  {3, 5}, "Leather 3, Gold 5"},    // Chest_Gold
    {19,    {105, 12},  {4, 5}, "Leather 4, Diamond 5"}, // Chest_Dia
    {20,    {105, 9},   {2, 5}, "Leather 2, Iron 5"},    // Shoes_Iron
    {21,    {105, 10},  {2, 5}, "Leather 2, Silver 5"},  // Shoes_Silver
    {22,    {105, 11},  {3, 5}, "Leather 3, Gold 5"},    // Shoes_Gold
    {23,    {105, 12},  {4, 5}, "Leather 4, Diamond 5"}, // Shoes_Dia
    {24,    {5},        {5},    "Wood 5"},               // Sword_Wood
    {25,    {6},        {6},    "Stone 6"},              // Sword_Stone
    {26,    {9},        {6},    "Iron 6"},               // Sword_Iron
    {27,    {10},       {4},    "Silver 4"},             // Sword_Silver
    {28,    {11},       {4},    "Gold 4"},               // Sword_Gold
    {29,    {12},       {4},    "Diamond 4"},            // Sword_Dia
    {30,    {5},        {5},    "Wood 5"},               // Axe_Wood
    {31,    {6},        {6},    "Stone 6"},              // Axe_Stone
    {32,    {9},        {6},    "Iron 6"},               // Axe_Iron
    {33,    {10},       {4},    "Silver 4"},             // Axe_Silver
    {34,    {11},       {4},    "Gold 4"},               // Axe_Gold
    {35,    {12},       {4},    "Diamond 4"},            // Axe_Dia
    {36,    {5},        {5},    "Wood 5"},               // Pickax_Wood
    {37,    {6},        {6},    "Stone 6"},              // Pickax_Stone
    {38,    {9},        {6},    "Iron 6"},               // Pickax_Iron
    {39,    {10},       {4},    "Silver 4"},             // Pickax_Silver
    {40,    {11},       {4},    "Gold 4"},               // Pickax_Gold
    {41,    {12},       {4},    "Diamond 4"},            // Pickax_Dia
    {42,    {5},        {3},    "Wood 3"},               // FishingRod
    {43,    {5, 12},    {2, 2}, "Wood 2, Diamond 2"},    // FishingRod_L
    {44,    {9, 10},    {3, 1}, "Iron 3, Silver 1"},     // Wrench
    {133,   {5, 9},     {3, 2}, "Wood 3, Iron 2"},       // Hammer
    {134,   {9, 12},    {3, 3}, "Iron 3, Diamond 3"},    // Hammer_Dia
}};
// clang-format on

} // namespace

void BlueprintDatabase::OnStart() {
    database = &FindTagged<ItemDatabase>("ItemDatabase");
    for (const CraftRow& r : kCraft)
        blueprints.emplace_back(r.ingredients, r.amount, database->ItemAt(r.result));
    for (const RepairRow& r : kRepair)
        repairPrints.emplace_back(r.ingredients, r.amount, database->ItemAt(r.target),
                                  std::string(r.itemAct));
    if (GameMngr::instance->languageIndex != 0) ChangeLanguage();
}

void BlueprintDatabase::ChangeLanguage() {
    const int             language = GameMngr::instance->languageIndex;
    const GlobalLanguage& table    = Language::Table();
    for (std::size_t i = 0; i < repairPrints.size() && i < kRepair.size(); ++i)
        repairPrints[i].ChangeLanguage(MaterialsText::Localise(kRepair[i].itemAct, table, language));
}

const Blueprint* BlueprintDatabase::FindBlueprint(int id) const {
    return FindFinalItem(blueprints, id);
}

int BlueprintDatabase::FindRepairIndex(int id) const {
    return IndexOfFinalItem(repairPrints, id);
}

} // namespace vorrowdun
