/*
 * Holds the constant table of natural objects and hands out rows by id. OnCreate claims the shared
 * instance and OnStart fills the list, so lookups work only after the start step. The list
 * position doubles as the id, which lets NaturalAt index directly instead of searching. Building a
 * row also resolves its model through the current asset names, so these must be ready before
 * OnStart runs.
 */
#include "game/data/NaturalDatabase.h"

#include "engine/core/Guard.h"

namespace vorrowdun {

// Refers to nothing until a component has been created, so code that may run earlier has to test
// it.
engine::Ref<NaturalDatabase> NaturalDatabase::instance;

void NaturalDatabase::OnCreate() {
    // The first component to get here keeps the role. A second one alive at the same time still
    // fills its own list in OnStart, but the shared instance does not lead to it.
    if (!instance) instance = this;
}

// Rows must stay in id order without gaps, since NaturalAt does not compare the id column: a row
// inserted in the middle shifts the later ones away from their ids. In three groups percent is a
// running total, so a weight is the difference to the group's next row. Meteors at 90, 60, 30
// weigh 30 each; boxes at 100, 80, 60, 40, 25, 10 weigh 20, 20, 20, 15, 15, 10; flags at 100, 70,
// 30 weigh 30, 40, 30. The assignment replaces the whole list, so a repeated start does not double
// the rows.
void NaturalDatabase::OnStart() {
    using N = NaturalType;
    // clang-format off
    naturalObjects = {
    //   naturalType    id  naturalName         maxHp    percent dropItems
        {N::Vegetation, 0,  "Tree_Big",         300.0f,  100,    {5, 5, 5, 5}},
        {N::Vegetation, 1,  "TreeDesert_Big",   300.0f,  100,    {5, 5, 5, 5}},
        {N::Vegetation, 2,  "TreeWinter_Big",   300.0f,  100,    {5, 5, 5, 5}},
        {N::Vegetation, 3,  "TreeDark_Big",     300.0f,  100,    {5, 5, 5, 5}},
        {N::Vegetation, 4,  "Tree_Apple",       400.0f,  100,    {5, 5, 5, 5, 87, 87}},
        {N::Vegetation, 5,  "BerryBush",        250.0f,  100,    {5, 88, 88}},
        {N::Vegetation, 6,  "Tree_Small",       220.0f,  100,    {5, 5}},
        {N::Vegetation, 7,  "TreeDesert_Small", 220.0f,  100,    {5, 5}},
        {N::Vegetation, 8,  "TreeWinter_Small", 220.0f,  100,    {5, 5}},
        {N::Vegetation, 9,  "TreeDark_Small",   220.0f,  100,    {5, 5}},
        {N::Vegetation, 10, "Cactus",           150.0f,  5,      {}},
        {N::Vegetation, 11, "Cactus_Small",     80.0f,   2,      {}},
        {N::Rock,       12, "Rock_Stone",       350.0f,  100,    {6, 6, 6, 6}},
        {N::Rock,       13, "Rock_Sand",        350.0f,  100,    {6, 6, 7, 7, 7, 7}},
        {N::Rock,       14, "Rock_Coal",        350.0f,  100,    {6, 6, 8, 8, 8, 8}},
        {N::Rock,       15, "Rock_Iron",        600.0f,  100,    {6, 6, 9, 9, 9, 9}},
        {N::Rock,       16, "Rock_Silver",      800.0f,  100,    {6, 6, 10, 10, 10, 10}},
        {N::Rock,       17, "Rock_Gold",        1000.0f, 100,    {6, 6, 11, 11, 11, 11}},
        {N::Rock,       18, "Rock_Diamond",     1300.0f, 100,    {12, 12, 12, 12}},
        {N::Meteor,     19, "Rock_Green",       1800.0f, 90,     {13, 13, 13, 13}},
        {N::Meteor,     20, "Rock_Red",         1900.0f, 60,     {14, 14, 14, 14}},
        {N::Meteor,     21, "Rock_Yellow",      2000.0f, 30,     {15, 15}},
        {N::Rock,       22, "Tombstone",        600.0f,  100,    {6, 6, 106, 106}},
        {N::Rock,       23, "AnimalSkull",      320.0f,  100,    {106, 106, 106}},
        {N::Rock,       24, "AnimalSpine_A",    280.0f,  100,    {106, 106, 106, 106}},
        {N::Rock,       25, "AnimalSpine_B",    280.0f,  100,    {106, 106}},
        {N::Grass,      26, "Weed",             10.0f,   100,    {99}},
        {N::Grass,      27, "Weed_Small",       10.0f,   100,    {99}},
        {N::Grass,      28, "FlowerY",          10.0f,   100,    {100}},
        {N::Grass,      29, "FlowerO",          10.0f,   100,    {101}},
        {N::Grass,      30, "FlowerW",          10.0f,   100,    {102}},
        {N::Grass,      31, "MushroomB",        10.0f,   100,    {103}},
        {N::Grass,      32, "MushroomP",        10.0f,   100,    {104}},
        {N::Etc,        33, "Silverbox",        200.0f,  100,    {8, 8, 8, 8, 9, 9, 107}},
        {N::Etc,        34, "Silverbox",        230.0f,  80,     {8, 8, 8, 9, 9, 9, 98}},
        {N::Etc,        35, "Silverbox",        260.0f,  60,     {8, 8, 9, 9, 9, 9, 110}},
        {N::Etc,        36, "Goldbox",          300.0f,  40,     {9, 9, 9, 10, 10, 10, 93}},
        {N::Etc,        37, "Goldbox",          330.0f,  25,     {10, 10, 10, 11, 11, 11, 98}},
        {N::Etc,        38, "Goldbox",          360.0f,  10,     {11, 11, 11, 12, 12, 12, 110}},
        {N::Flag,       39, "FactionFlag",      2100.0f, 100,    {106, 106, 106, 106, 109, 109, 109, 111, 116, 116, 115}},
        {N::Flag,       40, "FactionFlag",      2200.0f, 70,     {106, 106, 106, 106, 109, 110, 110, 111, 116, 117, 115, 115}},
        {N::Flag,       41, "FactionFlag",      2300.0f, 30,     {106, 106, 106, 106, 109, 110, 110, 111, 116, 118, 112, 112}},
        {N::Billboard,  42, "Billboard",        50.0f,   100,    {9, 9, 9, 10, 10, 10}},
        {N::Farm,       43, "Farm_Step00",      50.0f,   100,    {126}},
        {N::Farm,       44, "Farm_Step01",      80.0f,   100,    {126}},
        {N::Farm,       45, "Farm_Step02",      80.0f,   100,    {99}},
        {N::Farm,       46, "Farm_Step03",      80.0f,   100,    {99, 99}},
        {N::Farm,       47, "Farm_Strawberry",  100.0f,  100,    {127, 127, 127, 127, 127}},
        {N::Farm,       48, "Farm_Grape",       100.0f,  100,    {128, 128, 128}},
        {N::Farm,       49, "Farm_Carrot",      100.0f,  100,    {129, 129, 129, 129, 129}},
        {N::Farm,       50, "Farm_Banana",      100.0f,  100,    {130, 130, 130, 130, 130}},
        {N::Farm,       51, "Farm_Pineapple",   100.0f,  100,    {131, 131, 131, 131, 131}},
        {N::Farm,       52, "Farm_Watermelon",  100.0f,  100,    {132, 132, 132, 132, 132}},
    };
    // clang-format on
}

// The id serves as the list index, valid from 0 to 52 once OnStart has run; before that the list
// is empty and any id throws. The result refers into the list, so it must not be kept beyond a
// refill or the component's life.
const Natural& NaturalDatabase::NaturalAt(int id) const {
    return engine::At(naturalObjects, id, "natural id");
}

} // namespace vorrowdun
