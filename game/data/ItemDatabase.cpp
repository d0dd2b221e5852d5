/*
 * Holds the item catalogue as a constant table and builds from it the shared items, their template
 * objects and their meshes when the scene starts. The three lists grow in the same order, so one
 * item id indexes each of them. Items are created first, then their models, and last their texts
 * are translated if the language is not English. The constant table stays in English, and later
 * translations and name lookups start from it rather than from the items, whose texts may already
 * have been replaced.
 */
#include "game/data/ItemDatabase.h"

#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "game/core/run/GameMngr.h"
#include "game/data/AssetNames.h"
#include "game/data/Language.h"
#include "game/data/MaterialsText.h"

#include <array>
#include <map>
#include <utility>

namespace vorrowdun {
namespace {

// One catalogue row as written in English; every item counts 1.
struct CatalogueRow {
    // The asset key, used for both the icon and the model and not translated. Rows may share it:
    // the four "Plant" rows use the same icon name and model name.
    const char*    itemName;
    // Must equal the row's position in the table, because the lookups below index by id. It also
    // selects the row in the item name sheet of the string table, so renumbering an item would
    // give it another item's name.
    int            id;
    // The English display name, replaced on the item when another language is chosen.
    // IdOfEnglishName searches this column, so changing the wording changes what that lookup
    // finds.
    const char*    itemDesc;
    Item::ItemType type;
    // Set for structures, seeds, flowers and the torch. No row sets both this and hittable.
    bool           canInstall;
    bool           hittable;
    // Among the structures it is set just for the six walls and the wood trap; tools, weapons and
    // armour have it off.
    bool           plural;
    float          power;
    float          speed;
    // Besides the id, this is the one column in which the four "Plant" rows differ, running from 0
    // to 3, so those rows must not be merged.
    float          range;
    // Gives the item both its hp and its curHp. Fractions are in use: Shoes_Iron has 0.5, so this
    // can't become a whole number.
    float          hp;
    // Positive for armour, shoes, weapons and tools. The other rows hold -1, except the six
    // TransTower steps, which hold -2. The value is copied into both durability and curDur, so the
    // negative numbers reach the items unchanged.
    float          durability;
    // Nonzero just for the attack towers, the cannons and the three "Tower_" rows, where it runs
    // from 5 to 80.
    float          elecPower;
    // The materials in English, separated by commas; a count may be left out, as in "Iron 4,
    // Silver". Items without materials use an empty text and not a null pointer, because strings
    // are built directly from it.
    const char*    itemAct;
};

using T = Item::ItemType;

// clang-format off
constexpr std::array<CatalogueRow, ItemDatabase::kItemCount> kCatalogue = {{
//   itemName             id   itemDesc                 itemType       inst hit stack power    speed  range  hp       dur     elec   itemAct
    {"Plant",             0,   "Tree Plant",            T::Seed,       1,   0,  1,    0.0f,    0.5f,  0.0f,  50.0f,   -1.0f,  0.0f,  ""},
    {"Plant",             1,   "Tree Plant",            T::Seed,       1,   0,  1,    0.0f,    0.5f,  1.0f,  50.0f,   -1.0f,  0.0f,  ""},
    {"Plant",             2,   "Tree Plant",            T::Seed,       1,   0,  1,    0.0f,    0.5f,  2.0f,  50.0f,   -1.0f,  0.0f,  ""},
    {"Plant",             3,   "Tree Plant",            T::Seed,       1,   0,  1,    0.0f,    0.5f,  3.0f,  50.0f,   -1.0f,  0.0f,  ""},
    {"PlantApple",        4,   "AppleTree Plant",       T::Seed,       1,   0,  1,    0.0f,    0.5f,  4.0f,  50.0f,   -1.0f,  0.0f,  ""},
    {"Wood",              5,   "Wood",                  T::Resource,   0,   1,  1,    1.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Stone",             6,   "Stone",                 T::Resource,   0,   1,  1,    1.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Sand",              7,   "Sand",                  T::Resource,   0,   1,  1,    1.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Coal",              8,   "Coal",                  T::Resource,   0,   1,  1,    1.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Iron",              9,   "Iron",                  T::Resource,   0,   1,  1,    2.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Silver",            10,  "Silver",                T::Resource,   0,   1,  1,    3.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Gold",              11,  "Gold",                  T::Resource,   0,   1,  1,    4.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Diamond",           12,  "Diamond",               T::Resource,   0,   1,  1,    5.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Stone_Green",       13,  "Green Stone",           T::Resource,   0,   1,  1,    7.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Stone_Red",         14,  "Red Stone",             T::Resource,   0,   1,  1,    7.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Stone_Yellow",      15,  "Yellow Stone",          T::Resource,   0,   1,  1,    7.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Chest_Iron",        16,  "Iron Chest",            T::Chest,      0,   1,  0,    1.0f,    0.0f,  0.0f,  50.0f,   10.0f,  0.0f,  "Leather 2, Iron 5"},
    {"Chest_Silver",      17,  "Silver Chest",          T::Chest,      0,   1,  0,    2.0f,    0.0f,  0.0f,  100.0f,  20.0f,  0.0f,  "Iron Chest, Leather 2, Silver 5"},
    {"Chest_Gold",        18,  "Gold Chest",            T::Chest,      0,   1,  0,    3.0f,    0.0f,  0.0f,  200.0f,  30.0f,  0.0f,  "Silver Chest, Leather 3, Gold 5"},
    {"Chest_Dia",         19,  "Diamond Chest",         T::Chest,      0,   1,  0,    4.0f,    0.0f,  0.0f,  300.0f,  40.0f,  0.0f,  "Gold Chest, Leather 4, Diamond 5"},
    {"Shoes_Iron",        20,  "Iron Shoes",            T::Shoes,      0,   1,  0,    1.0f,    1.0f,  0.0f,  0.5f,    10.0f,  0.0f,  "Leather 2, Iron 5"},
    {"Shoes_Silver",      21,  "Silver Shoes",          T::Shoes,      0,   1,  0,    2.0f,    2.0f,  0.0f,  1.0f,    20.0f,  0.0f,  "Iron Shoes, Leather 2, Silver 5"},
    {"Shoes_Gold",        22,  "Gold Shoes",            T::Shoes,      0,   1,  0,    3.0f,    3.0f,  0.0f,  2.0f,    30.0f,  0.0f,  "Silver Shoes, Leather 3, Gold 5"},
    {"Shoes_Dia",         23,  "Diamond Shoes",         T::Shoes,      0,   1,  0,    4.0f,    4.0f,  0.0f,  3.0f,    40.0f,  0.0f,  "Gold Shoes, Leather 4, Diamond 5"},
    {"Sword_Wood",        24,  "Wood Sword",            T::Weapon,     0,   1,  0,    10.0f,   0.0f,  0.0f,  0.0f,    80.0f,  0.0f,  "Wood 5"},
    {"Sword_Stone",       25,  "Stone Sword",           T::Weapon,     0,   1,  0,    20.0f,   0.0f,  0.0f,  0.0f,    100.0f, 0.0f,  "Wood Sword, Stone 5"},
    {"Sword_Iron",        26,  "Iron Sword",            T::Weapon,     0,   1,  0,    30.0f,   0.0f,  0.0f,  0.0f,    120.0f, 0.0f,  "Stone Sword, Iron 5"},
    {"Sword_Silver",      27,  "Silver Sword",          T::Weapon,     0,   1,  0,    40.0f,   0.0f,  0.0f,  0.0f,    140.0f, 0.0f,  "Iron Sword, Silver 3"},
    {"Sword_Gold",        28,  "Gold Sword",            T::Weapon,     0,   1,  0,    60.0f,   0.0f,  0.0f,  0.0f,    180.0f, 0.0f,  "Silver Sword, Gold 3"},
    {"Sword_Dia",         29,  "Diamond Sword",         T::Weapon,     0,   1,  0,    80.0f,   0.0f,  0.0f,  0.0f,    220.0f, 0.0f,  "Gold Sword, Diamond 3"},
    {"Axe_Wood",          30,  "Wood Axe",              T::Axe,        0,   1,  0,    10.0f,   0.0f,  0.0f,  0.0f,    80.0f,  0.0f,  "Wood 5"},
    {"Axe_Stone",         31,  "Stone Axe",             T::Axe,        0,   1,  0,    20.0f,   0.0f,  0.0f,  0.0f,    100.0f, 0.0f,  "Wood Axe, Stone 5"},
    {"Axe_Iron",          32,  "Iron Axe",              T::Axe,        0,   1,  0,    40.0f,   0.0f,  0.0f,  0.0f,    120.0f, 0.0f,  "Stone Axe, Iron 5"},
    {"Axe_Silver",        33,  "Silver Axe",            T::Axe,        0,   1,  0,    60.0f,   0.0f,  0.0f,  0.0f,    140.0f, 0.0f,  "Iron Axe, Silver 3"},
    {"Axe_Gold",          34,  "Gold Axe",              T::Axe,        0,   1,  0,    80.0f,   0.0f,  0.0f,  0.0f,    180.0f, 0.0f,  "Silver Axe, Gold 3"},
    {"Axe_Dia",           35,  "Diamond Axe",           T::Axe,        0,   1,  0,    100.0f,  0.0f,  0.0f,  0.0f,    220.0f, 0.0f,  "Gold Axe, Diamond 3"},
    {"Pickax_Wood",       36,  "Wood Pickax",           T::Pickax,     0,   1,  0,    10.0f,   0.0f,  0.0f,  0.0f,    80.0f,  0.0f,  "Wood 5"},
    {"Pickax_Stone",      37,  "Stone Pickax",          T::Pickax,     0,   1,  0,    20.0f,   0.0f,  0.0f,  0.0f,    100.0f, 0.0f,  "Wood Pickax, Stone 5"},
    {"Pickax_Iron",       38,  "Iron Pickax",           T::Pickax,     0,   1,  0,    40.0f,   0.0f,  0.0f,  0.0f,    120.0f, 0.0f,  "Stone Pickax, Iron 5"},
    {"Pickax_Silver",     39,  "Silver Pickax",         T::Pickax,     0,   1,  0,    70.0f,   0.0f,  0.0f,  0.0f,    140.0f, 0.0f,  "Iron Pickax, Silver 3"},
    {"Pickax_Gold",       40,  "Gold Pickax",           T::Pickax,     0,   1,  0,    110.0f,  0.0f,  0.0f,  0.0f,    180.0f, 0.0f,  "Silver Pickax, Gold 3"},
    {"Pickax_Dia",        41,  "Diamond Pickax",        T::Pickax,     0,   1,  0,    160.0f,  0.0f,  0.0f,  0.0f,    220.0f, 0.0f,  "Gold Pickax, Diamond 3"},
    {"FishingRod",        42,  "FishingRod",            T::Fishingrod, 0,   1,  0,    1.0f,    10.0f, 0.0f,  0.0f,    15.0f,  0.0f,  "Cobweb 2, Wood 3"},
    {"FishingRod_L",      43,  "Lucky FishingRod",      T::Fishingrod, 0,   1,  0,    2.0f,    20.0f, 0.0f,  0.0f,    30.0f,  0.0f,  "FishingRod, Wood 2, Diamond 3"},
    {"Wrench",            44,  "Wrench",                T::Wrench,     0,   1,  0,    20.0f,   0.0f,  0.0f,  0.0f,    150.0f, 0.0f,  "Iron 4, Silver"},
    {"Tent",              45,  "Tent",                  T::Structure,  1,   0,  0,    0.0f,    1.0f,  0.0f,  400.0f,  -1.0f,  0.0f,  "Leather 2, Wood 2"},
    {"Campfire",          46,  "Campfire",              T::Structure,  1,   0,  0,    3.0f,    0.5f,  1.0f,  350.0f,  -1.0f,  0.0f,  "Wood 4, Coal 4"},
    {"Worktable",         47,  "Worktable",             T::Structure,  1,   0,  0,    0.0f,    0.6f,  0.0f,  350.0f,  -1.0f,  0.0f,  "Wood 6"},
    {"Storage",           48,  "Storage",               T::Structure,  1,   0,  0,    0.0f,    3.0f,  0.0f,  600.0f,  -1.0f,  0.0f,  "Wood 8, Iron 8"},
    {"Purifier",          49,  "Purifier",              T::Structure,  1,   0,  0,    0.0f,    2.0f,  0.0f,  600.0f,  -1.0f,  0.0f,  "Wood 4, Coal 4, Iron 4"},
    {"Toilet",            50,  "Toilet",                T::Structure,  1,   0,  0,    100.0f,  3.0f,  0.0f,  500.0f,  -1.0f,  0.0f,  "Grass4, Wood 4, Stone 6"},
    {"Factory",           51,  "Factory",               T::Structure,  1,   0,  0,    0.0f,    5.0f,  0.0f,  700.0f,  -1.0f,  0.0f,  "Wood 8, Stone 4, Iron 4"},
    {"Bank",              52,  "Bank",                  T::Structure,  1,   0,  0,    0.0f,    5.0f,  0.0f,  700.0f,  -1.0f,  0.0f,  "Silver 4, Gold 8"},
    {"Laboratory",        53,  "Laboratory",            T::Structure,  1,   0,  0,    0.0f,    5.0f,  0.0f,  800.0f,  -1.0f,  0.0f,  "Gold 4, Diamond 4"},
    {"Door_Wood",         54,  "Wood Door",             T::Structure,  1,   0,  0,    0.0f,    2.0f,  0.0f,  700.0f,  -1.0f,  0.0f,  "Wood 3"},
    {"Door_Stone",        55,  "Stone Door",            T::Structure,  1,   0,  0,    0.0f,    2.0f,  0.0f,  900.0f,  -1.0f,  0.0f,  "Wood 3, Stone 4"},
    {"Door_Iron",         56,  "Iron Door",             T::Structure,  1,   0,  0,    0.0f,    3.0f,  0.0f,  1100.0f, -1.0f,  0.0f,  "Stone 3, Iron 6"},
    {"Door_Silver",       57,  "Silver Door",           T::Structure,  1,   0,  0,    0.0f,    3.0f,  0.0f,  1400.0f, -1.0f,  0.0f,  "Iron 6, Silver 6"},
    {"Door_Gold",         58,  "Gold Door",             T::Structure,  1,   0,  0,    0.0f,    4.0f,  0.0f,  1800.0f, -1.0f,  0.0f,  "Silver 7, Gold 7"},
    {"Door_Dia",          59,  "Diamond Door",          T::Structure,  1,   0,  0,    0.0f,    5.0f,  0.0f,  2200.0f, -1.0f,  0.0f,  "Gold 8, Diamond 8"},
    {"Wall_Wood",         60,  "Wood Wall",             T::Structure,  1,   0,  1,    0.0f,    1.0f,  0.0f,  800.0f,  -1.0f,  0.0f,  "Wood 3"},
    {"Wall_Stone",        61,  "Stone Wall",            T::Structure,  1,   0,  1,    0.0f,    2.0f,  0.0f,  1000.0f, -1.0f,  0.0f,  "Wood 3, Stone 4"},
    {"Wall_Iron",         62,  "Iron Wall",             T::Structure,  1,   0,  1,    0.0f,    3.0f,  0.0f,  1200.0f, -1.0f,  0.0f,  "Stone 3, Iron 6"},
    {"Wall_Silver",       63,  "Silver Wall",           T::Structure,  1,   0,  1,    0.0f,    4.0f,  0.0f,  1500.0f, -1.0f,  0.0f,  "Iron 6, Silver 6"},
    {"Wall_Gold",         64,  "Gold Wall",             T::Structure,  1,   0,  1,    0.0f,    5.0f,  0.0f,  1900.0f, -1.0f,  0.0f,  "Silver 7, Gold 7"},
    {"Wall_Dia",          65,  "Diamond Wall",          T::Structure,  1,   0,  1,    0.0f,    6.0f,  0.0f,  2300.0f, -1.0f,  0.0f,  "Gold 8, Diamond 8"},
    {"ATower_Wood",       66,  "Wood AttackTower",      T::Structure,  1,   0,  0,    20.0f,   2.0f,  4.0f,  400.0f,  -1.0f,  5.0f,  "Bone 2, Wood 12"},
    {"ATower_Stone",      67,  "Stone AttackTower",     T::Structure,  1,   0,  0,    30.0f,   1.8f,  4.5f,  450.0f,  -1.0f,  10.0f, "Bone 2, Wood 6, Stone 10"},
    {"ATower_Iron",       68,  "Iron AttackTower",      T::Structure,  1,   0,  0,    40.0f,   1.6f,  5.0f,  500.0f,  -1.0f,  20.0f, "Bone 2, Stone 6, Iron 10"},
    {"ATower_Silver",     69,  "Silver AttackTower",    T::Structure,  1,   0,  0,    60.0f,   1.4f,  5.5f,  550.0f,  -1.0f,  30.0f, "Bone 2, Iron 6, Silver 10"},
    {"ATower_Gold",       70,  "Gold AttackTower",      T::Structure,  1,   0,  0,    75.0f,   1.2f,  6.0f,  600.0f,  -1.0f,  40.0f, "Bone 2, Silver 6, Gold 10"},
    {"ATower_Dia",        71,  "Dia AttackTower",       T::Structure,  1,   0,  0,    90.0f,   1.0f,  6.5f,  650.0f,  -1.0f,  50.0f, "Bone 2, Gold 6, Diamond 10"},
    {"Cannon_Wood",       72,  "Wood Cannon",           T::Structure,  1,   0,  0,    35.0f,   2.5f,  4.0f,  450.0f,  -1.0f,  10.0f, "Coal 2, Wood 12"},
    {"Cannon_Stone",      73,  "Stone Cannon",          T::Structure,  1,   0,  0,    55.0f,   2.4f,  4.2f,  500.0f,  -1.0f,  20.0f, "Coal 2, Wood 6, Stone 10"},
    {"Cannon_Iron",       74,  "Iron Cannon",           T::Structure,  1,   0,  0,    75.0f,   2.3f,  4.5f,  550.0f,  -1.0f,  30.0f, "Coal 2, Stone 6, Iron 10"},
    {"Cannon_Silver",     75,  "Silver Cannon",         T::Structure,  1,   0,  0,    120.0f,  2.2f,  5.0f,  600.0f,  -1.0f,  40.0f, "Coal 2, Iron 6, Silver 10"},
    {"Cannon_Gold",       76,  "Gold Cannon",           T::Structure,  1,   0,  0,    150.0f,  2.1f,  5.5f,  650.0f,  -1.0f,  50.0f, "Coal 2, Silver 6, Gold 10"},
    {"Cannon_Dia",        77,  "Dia Cannon",            T::Structure,  1,   0,  0,    190.0f,  2.0f,  6.0f,  700.0f,  -1.0f,  60.0f, "Coal 2, Gold 6, Diamond 10"},
    {"Tower_SpeedNerf",   78,  "Speed DownTower",       T::Structure,  1,   0,  0,    0.5f,    5.0f,  5.0f,  900.0f,  -1.0f,  40.0f, "GreenStone 3, Silver 20"},
    {"Tower_PowerNerf",   79,  "Power DownTower",       T::Structure,  1,   0,  0,    0.3f,    5.0f,  5.0f,  900.0f,  -1.0f,  40.0f, "RedStone 3, Silver 20"},
    {"Tower_HPBuff",      80,  "Healing Tower",         T::Structure,  1,   0,  0,    0.1f,    5.0f,  5.0f,  900.0f,  -1.0f,  80.0f, "YellowStone 3, Silver 20"},
    {"Trap_Wood",         81,  "Wood Trap",             T::Structure,  1,   0,  1,    20.0f,   0.8f,  5.0f,  400.0f,  -1.0f,  0.0f,  "Wood 3, Bone"},
    {"Altar",             82,  "Summoning Altar",       T::Structure,  1,   0,  0,    100.0f,  5.0f,  2.0f,  1400.0f, -1.0f,  0.0f,  "Bone Extract, GreenStone,\nRedStone, YellowStone, Beard"},
    {"Meat_Raw",          83,  "Raw Meat",              T::Food,       0,   0,  1,    35.0f,   0.2f,  0.0f,  20.0f,   -1.0f,  0.0f,  ""},
    {"Meat_Cooked",       84,  "Cooked Meat",           T::Food,       0,   0,  1,    40.0f,   0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Fish_Raw",          85,  "Raw Fish",              T::Food,       0,   0,  1,    25.0f,   0.2f,  0.0f,  10.0f,   -1.0f,  0.0f,  ""},
    {"Fish_Cooked",       86,  "Cooked Fish",           T::Food,       0,   0,  1,    30.0f,   0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Apple",             87,  "Apple",                 T::Food,       0,   0,  1,    20.0f,   0.2f,  3.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Berry",             88,  "Berry",                 T::Food,       0,   0,  1,    10.0f,   0.2f,  1.5f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Fish_Bone",         89,  "Fish Bone",             T::Resource,   0,   1,  1,    0.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Torch",             90,  "Torch",                 T::Consumable, 1,   0,  1,    1.5f,    0.2f,  4.0f,  0.0f,    -1.0f,  0.0f,  "Wood 2, Coal 2"},
    {"Bottle",            91,  "Bottle",                T::Bowl,       0,   1,  1,    0.0f,    0.5f,  1.0f,  0.0f,    -1.0f,  0.0f,  "Sand 4"},
    {"WBottle_Dirty",     92,  "Dirty WaterBottle",     T::Water,      0,   0,  1,    15.0f,   0.2f,  1.0f,  10.0f,   -1.0f,  0.0f,  ""},
    {"WBottle_Clean",     93,  "Clean WaterBottle",     T::Water,      0,   0,  1,    30.0f,   0.2f,  1.0f,  0.0f,    -1.0f,  0.0f,  "Clean Water 1, Bottle"},
    {"Bucket",            94,  "Bucket",                T::Bowl,       0,   1,  1,    0.0f,    0.5f,  2.0f,  0.0f,    -1.0f,  0.0f,  "Iron 4"},
    {"WBucket_Dirty",     95,  "Dirty WaterBucket",     T::Water,      0,   0,  1,    25.0f,   0.2f,  2.0f,  20.0f,   -1.0f,  0.0f,  ""},
    {"WBucket_Clean",     96,  "Clean WaterBucket",     T::Water,      0,   0,  1,    40.0f,   0.2f,  2.0f,  0.0f,    -1.0f,  0.0f,  "Clean Water 2, Bucket"},
    {"LavaBucket",        97,  "LavaBucket",            T::Resource,   0,   1,  1,    2.0f,    0.5f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Soda_Coke",         98,  "Soda",                  T::Water,      0,   0,  1,    30.0f,   0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Grass",             99,  "Grass",                 T::Resource,   0,   1,  1,    0.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"FlowerY_Pick",      100, "Yellow Flower",         T::Flower,     1,   0,  1,    0.0f,    0.1f,  28.0f, 0.0f,    -1.0f,  0.0f,  ""},
    {"FlowerO_Pick",      101, "Orange Flower",         T::Flower,     1,   0,  1,    0.0f,    0.1f,  29.0f, 0.0f,    -1.0f,  0.0f,  ""},
    {"FlowerW_Pick",      102, "White Flower",          T::Flower,     1,   0,  1,    0.0f,    0.1f,  30.0f, 0.0f,    -1.0f,  0.0f,  ""},
    {"MushroomB_Pick",    103, "Blue Mushroom",         T::Food,       0,   0,  1,    5.0f,    0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"MushroomP_Pick",    104, "Purple Mushroom",       T::Food,       0,   0,  1,    5.0f,    0.2f,  0.0f,  10.0f,   -1.0f,  0.0f,  ""},
    {"Leather",           105, "Leather",               T::Resource,   0,   1,  1,    0.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Bone",              106, "Bone",                  T::Resource,   0,   1,  1,    0.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Cobweb",            107, "Cobweb",                T::Resource,   0,   1,  1,    0.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Poo",               108, "Poo",                   T::Resource,   0,   1,  1,    0.0f,    0.5f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Bandage",           109, "Bandage",               T::Medicine,   0,   0,  1,    20.0f,   0.3f,  0.0f,  0.0f,    -1.0f,  0.0f,  "Grass 2, White Flower"},
    {"MedicalKit",        110, "MedicalKit",            T::Medicine,   0,   0,  1,    50.0f,   0.3f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Bone_Extract",      111, "Bone Extract",          T::Consumable, 0,   0,  1,    0.0f,    0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  "Bone 30, Fish_Bone 10"},
    {"Hearthstone",       112, "Hearthstone",           T::Consumable, 0,   0,  1,    0.0f,    1.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  "GreenStone, RedStone, YellowStone"},
    {"RubberDuck",        113, "RubberDuck",            T::Resource,   0,   1,  1,    2.0f,    0.0f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"LevelKey",          114, "Key",                   T::Consumable, 0,   0,  1,    10.0f,   0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Nuclear",           115, "NuclearMissile",        T::Consumable, 0,   0,  1,    1000.0f, 0.2f,  10.0f, 0.0f,    -1.0f,  0.0f,  ""},
    {"RandomBoxW",        116, "RandomBox",             T::Consumable, 0,   0,  1,    10.0f,   0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"RandomBoxY",        117, "RandomBox",             T::Consumable, 0,   0,  1,    10.0f,   0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"RandomBoxP",        118, "RandomBox",             T::Consumable, 0,   0,  1,    10.0f,   0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Anvil",             119, "Anvil",                 T::Structure,  1,   0,  0,    0.0f,    1.0f,  0.0f,  600.0f,  -1.0f,  0.0f,  "Iron 8"},
    {"TransTower_Step01", 120, "Power Tower Phase 1",   T::Structure,  1,   0,  0,    20.0f,   1.0f,  0.0f,  450.0f,  -2.0f,  0.0f,  "Stone 4, Iron 4"},
    {"TransTower_Step02", 121, "Power Tower Phase 2",   T::Structure,  1,   0,  0,    50.0f,   1.5f,  0.0f,  500.0f,  -2.0f,  0.0f,  "Stone 8, Iron 8"},
    {"TransTower_Step03", 122, "Power Tower Phase 3",   T::Structure,  1,   0,  0,    100.0f,  2.0f,  0.0f,  550.0f,  -2.0f,  0.0f,  "Stone 12, Iron 12"},
    {"TransTower_Step04", 123, "Power Tower Phase 4",   T::Structure,  1,   0,  0,    200.0f,  2.5f,  0.0f,  600.0f,  -2.0f,  0.0f,  "Stone 16, Iron 16"},
    {"TransTower_Step05", 124, "Power Tower Phase 5",   T::Structure,  1,   0,  0,    400.0f,  3.0f,  0.0f,  650.0f,  -2.0f,  0.0f,  "Iron 20, GreenStone 4, RedStone 4"},
    {"TransTower_Step06", 125, "Power Tower Phase 6",   T::Structure,  1,   0,  0,    800.0f,  3.5f,  0.0f,  700.0f,  -2.0f,  0.0f,  "Iron 24, GreenStone 8, RedStone 8"},
    {"Seed",              126, "Seed",                  T::Seed,       1,   0,  1,    0.0f,    0.2f,  43.0f, 0.0f,    -1.0f,  0.0f,  ""},
    {"Fruit_Strawberry",  127, "Strawberry",            T::Food,       0,   0,  1,    4.0f,    0.2f,  4.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Fruit_Grape",       128, "Grape",                 T::Food,       0,   0,  1,    4.0f,    0.2f,  10.0f, 0.0f,    -1.0f,  0.0f,  ""},
    {"Fruit_Carrot",      129, "Carrot",                T::Food,       0,   0,  1,    8.0f,    0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Fruit_Banana",      130, "Banana",                T::Food,       0,   0,  1,    10.0f,   0.2f,  0.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Fruit_Pineapple",   131, "A Slice Of Pineapple",  T::Food,       0,   0,  1,    6.0f,    0.2f,  6.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Fruit_Watermelon",  132, "A Slice Of Watermelon", T::Food,       0,   0,  1,    8.0f,    0.2f,  8.0f,  0.0f,    -1.0f,  0.0f,  ""},
    {"Hammer",            133, "Hammer",                T::Hammer,     0,   1,  0,    5.0f,    30.0f, 0.0f,  0.0f,    48.0f,  0.0f,  "Wood 4, Iron 4"},
    {"Hammer_Dia",        134, "Dia Hammer",            T::Hammer,     0,   1,  0,    10.0f,   51.0f, 0.0f,  0.0f,    50.0f,  0.0f,  "Hammer, Iron 4, Diamond 5"},
}};
// clang-format on

} // namespace

// Needs the asset manifest and GameMngr::instance to be ready. It appends to the lists and does
// not clear them first, so it must run once per database: a second run would put another 135 items
// behind the first and leave lookups on the old ones.
void ItemDatabase::OnStart() {
    items.reserve(kCatalogue.size());
    // Each item goes through the full constructor, which looks up its icon and model and starts it
    // at full HP and durability. The literal 1 is the item's count. Holding the items by
    // shared_ptr lets other tables refer to the same object, so a later change of text is seen by
    // each holder.
    for (const CatalogueRow& r : kCatalogue)
        items.push_back(std::make_shared<Item>(r.itemName, r.id, r.itemDesc, 1, r.type, r.canInstall,
                                               r.hittable, r.plural, r.power, r.speed, r.range, r.hp,
                                               r.durability, r.elecPower, r.itemAct));
    // Has to come after the loop, since it walks the finished items and reads the model path that
    // each constructor stored.
    SetItemMesh();
    // Language 0 is English, in which the texts are already written, so the string table is not
    // needed for them at start. Any other value replaces them before this method returns.
    if (GameMngr::instance->languageIndex != 0) ChangeLanguage();
}

// Makes one hidden object per item below this component's transform and records its mesh. Both
// lists are filled in item order, so entry 30 of each belongs to "Axe_Wood". An item without a
// model of its own still gets an entry, built from the "DroppedItem" model, which keeps the
// positions aligned.
void ItemDatabase::SetItemMesh() {
    const AssetNames& names = AssetNames::Current();
    for (const auto& item : items) {
        // A view into the item's own string, valid because the loop does not change itemModel
        // while the view is in use.
        const std::string_view model = item->itemModel;
        // The object is named after the last part of the model path. "ItemOBJ/Axe_Wood" gives
        // "Axe_Wood". For "DroppedItem" there is no slash: rfind returns npos, adding 1 wraps to
        // 0, and the whole text is kept. Names can repeat, as with the "Plant" rows, so objects
        // should be reached by index and not by name.
        engine::GameObject&    obj =
            names.MakeModel(model, std::string(model.substr(model.rfind('/') + 1)), &transform());
        itemsObj.emplace_back(obj);
        // The whole model in one mesh, its moving parts (a door's leaf) at rest: the copies a
        // hand, a preview or the ground shows are one mesh.
        const engine::ModelInfo* info = engine::Resources::Model(model);
        // The object's own MeshFilter is asked just when the model has no resource entry; in that
        // case the object must have the component.
        itemsMesh.push_back(info ? info->mesh : obj.GetComponent<engine::MeshFilter>()->Mesh());
        // The object serves as a template, so it is switched off to keep it from showing in the
        // scene. The mesh was stored separately above and can be used without activating it.
        obj.SetActive(false);
    }
}

// Changes the shared items in place, so whoever holds the same shared_ptr sees the new texts at
// once, while separate Item copies keep their old ones. It can be called again for each switch of
// language, because both texts are derived afresh from the string table and the English catalogue.
// Only the display name and the materials text change; itemName stays, as icons and models depend
// on it.
void ItemDatabase::ChangeLanguage() {
    const int             language = GameMngr::instance->languageIndex;
    const GlobalLanguage& table    = Language::Table();
    for (const auto& item : items) {
        const int              id   = item->itemID;
        // The item id is used directly as the row, so item 54 takes its name from row 54. The
        // loader insists on at least 135 rows in this sheet, which covers ids 0 to 134.
        std::string            desc = table.Text(GlobalLanguage::kItemNameSheet, id, language);
        // Taken from the catalogue and not from item->itemAct, which may already hold another
        // language after an earlier switch. Going from Korean to Japanese therefore still starts
        // from the English words.
        const std::string_view act  = EnglishItemAct(id);
        // Items without materials, such as "Apple", get just a new name, and their itemAct stays
        // empty. desc is moved in both branches, which is sound because one of them runs.
        if (act.empty())
            item->ChangeLanguage(std::move(desc));
        else
            item->ChangeLanguage(std::move(desc), MaterialsText::Localise(act, table, language));
    }
}

// Returns a reference to the list's own pointer; a caller that wants to keep the item beyond the
// list's life must copy the shared_ptr. Before OnStart has run the list is empty, so any id fails
// the check.
const std::shared_ptr<Item>& ItemDatabase::ItemAt(int id) const {
    return engine::At(items, id, "item id");
}

// Finds an item by its English display name, whatever language is in use, because it searches the
// catalogue and not the items. The match is exact, including case and spaces: "Green Stone" gives
// 13, while "GreenStone" gives nothing. It does not need OnStart to have run.
std::optional<int> ItemDatabase::IdOfEnglishName(std::string_view desc) {
    // Built on the first call and kept for later ones. The keys are views of string literals,
    // which live as long as the program, so no text is copied. std::less<> orders them by content.
    static const std::map<std::string_view, int, std::less<>> kByName = [] {
        std::map<std::string_view, int, std::less<>> byName;
        for (const CatalogueRow& r : kCatalogue) {
            const auto [it, added] = byName.emplace(r.itemDesc, r.id);
            // The first row with a name enters its id, and a second one overwrites it with -1,
            // which is free as a marker because ids start at 0. "RandomBox" enters as 116, then
            // 117 and 118 both set it to -1, so the lookup returns nothing rather than an
            // arbitrary box. "Tree Plant", shared by 0 to 3, ends the same way.
            if (!added) it->second = -1; // shared by several items: names none of them
        }
        return byName;
    }();
    const auto it = kByName.find(desc);
    // An unknown name and a shared name give the same answer, so a caller can't tell them apart.
    // The end test must come first, since the end iterator may not be read.
    if (it == kByName.end() || it->second < 0) return std::nullopt;
    return it->second;
}

// Gives the materials text as written in the catalogue, untouched by any translation and available
// before the items exist. The view points at a string literal, so it may be kept without a copy.
// An empty result means that the item lists no materials.
std::string_view ItemDatabase::EnglishItemAct(int id) {
    // The id is checked as a position in the table, so values outside 0 to 134 are rejected rather
    // than read.
    return engine::At(kCatalogue, id, "item id").itemAct;
}

} // namespace vorrowdun
