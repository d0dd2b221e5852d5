/*
 * Fills the creature table at scene start from rows written in the code, then hands out single
 * creatures by id with a bounds check. Each row passes through the full Creature constructor, so
 * its name also decides which model path it carries. The lookup treats the id as a list position,
 * which makes the order of the rows part of the data. CreatureAt reads the member list and so
 * depends on OnStart having run, while Rows touches no member and works without a database object.
 */
#include "game/data/CreatureDatabase.h"

#include "engine/core/Guard.h"

namespace vorrowdun {

// Until this has run the list is empty and CreatureAt throws for any id. The asset manifest must
// be available by then, since building the rows looks up one model for each creature.
void CreatureDatabase::OnStart() {
    // The assignment replaces the whole list instead of appending, so running it again would still
    // leave 45 rows. It would also destroy the old elements, so a reference taken earlier from
    // CreatureAt must not be kept across it.
    creatures = Rows();
}

// Row k must carry id k, since CreatureAt indexes by position; a row inserted in the middle would
// shift each later creature to another id. Types are not contiguous: animals fill 0 to 14 and 31
// to 41, zombies 17 to 21 and 42 to 43, so a range of ids does not tell the type. In each row
// atkDist is below findRange, and findRange below traceDist. dropItems holds item ids and repeats
// one for several pieces: Spider_Boss lists one 114, six 83 and one 107, eight drops in total. An
// empty list, as for Pig_Gold, drops no items.
std::vector<Creature> CreatureDatabase::Rows() {
    using C = Creature::CreatureType;
    // clang-format off
    return {
    //   creatureType  id  creatureName       MTL firstPcAtk doWide maxHp    walkSpeed runSpeed atkPower atkSpeed atkDist findRange traceDist limitWaypoint score dropItems
        {C::Animal,    0,  "Chicken",         0,  false,     false, 70.0f,   1.0f,     3.0f,    10.0f,   1.0f,    1.5f,   3.0f,     6.0f,     20.0f,        3,    {83}},
        {C::Animal,    1,  "Chicken_Blue",    0,  false,     false, 75.0f,   1.0f,     3.0f,    14.0f,   1.0f,    1.6f,   3.0f,     6.0f,     20.0f,        4,    {83}},
        {C::Animal,    2,  "Chicken_Black",   0,  false,     false, 80.0f,   1.0f,     3.0f,    14.0f,   1.0f,    1.7f,   3.0f,     6.0f,     20.0f,        4,    {83}},
        {C::Animal,    3,  "Pig",             0,  false,     false, 140.0f,  1.0f,     3.0f,    20.0f,   1.0f,    1.9f,   3.0f,     6.5f,     22.0f,        10,   {83, 105}},
        {C::Animal,    4,  "Pig_Black",       0,  false,     false, 150.0f,  1.0f,     3.0f,    26.0f,   1.0f,    2.2f,   3.5f,     6.5f,     22.0f,        11,   {83, 105}},
        {C::Animal,    5,  "Snake",           0,  true,      false, 40.0f,   1.0f,     4.0f,    80.0f,   1.0f,    2.3f,   4.0f,     7.0f,     20.0f,        15,   {105}},
        {C::Animal,    6,  "Snake_Purple",    0,  true,      false, 60.0f,   1.0f,     4.0f,    90.0f,   1.0f,    2.4f,   4.5f,     7.0f,     22.0f,        16,   {105}},
        {C::Animal,    7,  "Spider",          0,  true,      false, 180.0f,  1.0f,     3.0f,    25.0f,   1.0f,    2.0f,   4.0f,     7.0f,     20.0f,        18,   {83, 107}},
        {C::Animal,    8,  "Spider_Brown",    0,  true,      false, 220.0f,  1.0f,     3.0f,    30.0f,   1.0f,    2.3f,   4.5f,     7.0f,     22.0f,        19,   {83, 107}},
        {C::Animal,    9,  "Spider_Big",      0,  true,      false, 300.0f,  1.0f,     3.0f,    40.0f,   1.0f,    3.3f,   5.5f,     8.0f,     24.0f,        22,   {83, 83, 107, 107}},
        {C::Animal,    10, "Spider_BrownBig", 0,  true,      false, 340.0f,  1.0f,     3.0f,    45.0f,   1.0f,    3.6f,   6.0f,     8.5f,     26.0f,        23,   {83, 83, 107, 107}},
        {C::Animal,    11, "Wolf",            0,  true,      false, 220.0f,  1.0f,     3.0f,    30.0f,   1.0f,    2.7f,   4.0f,     7.0f,     20.0f,        20,   {83, 105, 106}},
        {C::Animal,    12, "Wolf_Blue",       0,  true,      false, 260.0f,  1.0f,     3.0f,    35.0f,   1.0f,    2.7f,   4.0f,     7.0f,     22.0f,        21,   {83, 105, 106}},
        {C::Animal,    13, "Wolf_Big",        0,  true,      false, 340.0f,  1.0f,     3.0f,    45.0f,   1.0f,    3.2f,   4.5f,     8.0f,     24.0f,        25,   {83, 83, 105, 106}},
        {C::Animal,    14, "Wolf_BlueBig",    0,  true,      false, 380.0f,  1.0f,     3.0f,    50.0f,   1.0f,    3.2f,   4.5f,     8.0f,     26.0f,        25,   {83, 83, 105, 106}},
        {C::Monster,   15, "Spider_ZB",       0,  true,      false, 420.0f,  1.0f,     3.0f,    55.0f,   1.0f,    3.3f,   4.0f,     5.0f,     30.0f,        24,   {107}},
        {C::Monster,   16, "Wolf_ZB",         0,  true,      false, 440.0f,  1.0f,     3.0f,    60.0f,   1.0f,    3.2f,   4.0f,     5.0f,     30.0f,        28,   {105, 106, 83}},
        {C::Zombie,    17, "ZB_Green",        2,  true,      false, 200.0f,  1.9f,     4.5f,    25.0f,   1.0f,    1.4f,   3.5f,     4.0f,     35.0f,        3,    {106}},
        {C::Zombie,    18, "ZB_Gray",         2,  true,      false, 250.0f,  2.2f,     4.5f,    30.0f,   1.0f,    1.3f,   4.5f,     5.0f,     35.0f,        5,    {105, 106}},
        {C::Zombie,    19, "ZB_Bulky",        2,  true,      false, 800.0f,  1.7f,     3.0f,    45.0f,   1.0f,    1.5f,   5.5f,     6.0f,     30.0f,        12,   {105, 106, 83}},
        {C::Zombie,    20, "ZB_Stony",        2,  true,      false, 300.0f,  1.7f,     4.0f,    15.0f,   1.0f,    4.4f,   6.0f,     7.0f,     35.0f,        8,    {106}},
        {C::Zombie,    21, "ZB_Boomber",      2,  true,      true,  500.0f,  1.7f,     3.0f,    15.0f,   1.0f,    2.7f,   5.5f,     6.0f,     30.0f,        18,   {105, 106, 83}},
        {C::Event,     22, "Pig_Gold",        0,  true,      false, 40.0f,   1.5f,     6.0f,    10.0f,   1.0f,    2.9f,   6.0f,     10.0f,    100.0f,       80,   {}},
        {C::FieldBoss, 23, "Pig_Boss",        0,  true,      false, 2000.0f, 1.5f,     4.5f,    50.0f,   1.0f,    2.7f,   5.0f,     9.0f,     34.0f,        500,  {114, 83, 83, 83, 105}},
        {C::FieldBoss, 24, "Wolf_Boss",       0,  true,      false, 3000.0f, 1.5f,     5.0f,    75.0f,   1.0f,    3.8f,   6.0f,     10.0f,    36.0f,        800,  {114, 83, 83, 83, 105, 106}},
        {C::FieldBoss, 25, "Snake_Boss",      0,  true,      false, 4000.0f, 1.5f,     5.0f,    90.0f,   1.0f,    3.3f,   5.0f,     10.0f,    40.0f,        1000, {114, 105}},
        {C::FieldBoss, 26, "Spider_Boss",     0,  true,      true,  6000.0f, 1.5f,     6.0f,    120.0f,  1.0f,    3.6f,   7.0f,     10.0f,    44.0f,        1500, {114, 83, 83, 83, 83, 83, 83, 107}},
        {C::Faction,   27, "Bushman_Fire",    2,  true,      false, 2300.0f, 1.5f,     3.0f,    60.0f,   1.0f,    2.1f,   5.0f,     14.0f,    25.0f,        200,  {83, 83, 105, 106, 9, 9}},
        {C::Faction,   28, "Bushman_Flower",  2,  true,      false, 2500.0f, 1.5f,     3.0f,    65.0f,   1.0f,    2.1f,   5.0f,     14.0f,    25.0f,        250,  {83, 83, 105, 106, 10, 10}},
        {C::Faction,   29, "Bushman_Snake",   2,  true,      false, 3000.0f, 2.0f,     4.0f,    70.0f,   1.0f,    2.3f,   6.0f,     16.0f,    28.0f,        400,  {83, 83, 105, 106, 11, 11}},
        {C::Faction,   30, "Bushman_Devil",   2,  true,      false, 3500.0f, 2.0f,     4.0f,    75.0f,   1.0f,    2.3f,   6.0f,     16.0f,    28.0f,        450,  {83, 83, 105, 106, 12, 12}},
        {C::Animal,    31, "Rabbit_Brown",    1,  false,     false, 90.0f,   1.0f,     4.0f,    10.0f,   1.0f,    1.6f,   3.0f,     6.0f,     20.0f,        1,    {83}},
        {C::Animal,    32, "Rabbit",          1,  false,     false, 100.0f,  1.0f,     4.0f,    15.0f,   1.0f,    1.6f,   3.0f,     6.0f,     20.0f,        1,    {83}},
        {C::Animal,    33, "Rabbit_Black",    1,  false,     false, 110.0f,  1.0f,     3.0f,    18.0f,   1.0f,    1.7f,   3.0f,     6.0f,     20.0f,        1,    {83}},
        {C::Animal,    34, "Squirrel",        1,  false,     false, 100.0f,  1.0f,     4.0f,    15.0f,   1.0f,    1.5f,   3.0f,     6.0f,     20.0f,        2,    {83}},
        {C::Animal,    35, "Squirrel_Black",  1,  false,     false, 120.0f,  1.0f,     4.0f,    20.0f,   1.0f,    1.6f,   3.0f,     6.0f,     20.0f,        2,    {83}},
        {C::Animal,    36, "Squirrel_Marmot", 1,  false,     false, 160.0f,  1.0f,     3.0f,    25.0f,   1.0f,    1.9f,   3.0f,     6.0f,     20.0f,        3,    {83}},
        {C::Animal,    37, "Deer_Formosan",   1,  false,     false, 220.0f,  1.0f,     4.0f,    20.0f,   1.0f,    2.7f,   4.0f,     7.0f,     20.0f,        8,    {83, 105}},
        {C::Animal,    38, "Deer",            1,  false,     false, 260.0f,  1.0f,     4.0f,    25.0f,   1.0f,    2.7f,   4.0f,     7.0f,     20.0f,        10,   {83, 105}},
        {C::Animal,    39, "Deer_Horn",       1,  false,     false, 360.0f,  1.0f,     3.0f,    35.0f,   1.0f,    3.2f,   4.0f,     7.0f,     20.0f,        15,   {83, 105, 106}},
        {C::Animal,    40, "Deer_Blue",       1,  false,     false, 250.0f,  1.0f,     4.0f,    30.0f,   1.0f,    2.7f,   4.0f,     7.0f,     20.0f,        11,   {83, 105}},
        {C::Animal,    41, "Deer_BlueBig",    1,  false,     false, 350.0f,  1.0f,     3.0f,    35.0f,   1.0f,    3.2f,   4.0f,     7.0f,     20.0f,        16,   {83, 105, 106}},
        {C::Zombie,    42, "Mole",            2,  true,      false, 180.0f,  1.7f,     4.0f,    20.0f,   1.0f,    2.0f,   3.5f,     4.0f,     30.0f,        1,    {106}},
        {C::Zombie,    43, "MoleStand",       2,  true,      false, 200.0f,  1.9f,     4.5f,    25.0f,   1.0f,    2.0f,   3.5f,     4.0f,     30.0f,        1,    {106}},
        {C::FieldBoss, 44, "Buffalo",         1,  true,      false, 1500.0f, 1.5f,     4.5f,    45.0f,   1.0f,    3.2f,   5.0f,     10.0f,    32.0f,        300,  {114, 83, 83, 83, 105}},
    };
    // clang-format on
}

// Returns a reference into the list, not a copy, so it stays valid only while the list is left
// unchanged. A caller that needs values of its own has to copy the creature. The id is matched by
// position and the creatureID field is not compared, which is why the two must agree in the table.
const Creature& CreatureDatabase::CreatureAt(int id) const {
    // With 45 rows the accepted ids are 0 to 44; a negative id or 45 throws instead of reading
    // outside the list. The last argument names the kind of index being checked.
    return engine::At(creatures, id, "creature id");
}

} // namespace vorrowdun
