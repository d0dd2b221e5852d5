/*
 * Pins the JSON text of the save records and what reading it back gives. Records go out through
 * ToJsonText and come back through OverwriteFromJsonText, which writes over an existing record and
 * leaves what the text lacks. Filled() is both the source and the expected value of those trips,
 * so it must give the same record at every call. The last test builds a storage box straight from
 * its two lists, with no text involved.
 */
#include "game/core/save/SaveData.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vorrowdun {
namespace {

using engine::Vector3;

// Every field set away from its default, lists with one or two elements.
SaveData Filled() {
    // A field added to SaveData needs a value here too: left at its default, it would compare
    // equal after a round trip even if it were never written or read.
    SaveData s;
    s.saved            = true;
    s.levelIndex       = 2;
    s.time             = 1234.5f;
    s.dayCount         = 9;
    s.totalCoin        = 420;
    s.growBeard        = true;
    s.nextGrowBeardDay = 12;
    s.revivalAmount    = 2;
    s.rubyRevivalCount = 3;
    s.bankLimitType    = 1;
    s.bankCurAmount    = 4;
    s.mapPositions     = {{1.0f, 0.0f, 2.0f}, {-3.5f, 0.0f, 4.25f}};
    // 0.1f has no exact binary form, so the text must carry enough digits to give the same float
    // back.
    s.waterList        = {WaterData(30.0f, true), WaterData(0.1f)};
    s.specialBoxAmount = 1;
    s.fallMeteor       = true;
    s.buildObjs        = {BuildData(60, {1.0f, 2.0f, 3.0f}, 250.0f, 3, 7), BuildData(61, {4.0f, 0.0f, 5.0f})};
    s.naturalObjs      = {NaturalData(3, {7.0f, 0.0f, 8.0f})};
    s.farmObjs         = {NaturalData(40, {9.0f, 0.0f, 1.0f})};
    s.plantObjs        = {BuildData(5, {2.0f, 0.0f, 2.0f}, 2.0f)};
    s.torchObjPos      = {{0.5f, 1.0f, 0.5f}};
    // Two lists matched by index: {7, 3} with {10, 5} makes item 7 with value 3, curHp 10 and
    // curDur 5, and {-1, 0} is an empty slot.
    s.storageItemList  = {ItemDataList({{7, 3}, {-1, 0}}, {{10.0f, 5.0f}, {0.0f, 0.0f}})};
    s.homeIndex        = 1;
    s.altarIndex       = 0;
    s.armorID          = {20, -1};
    s.armorDur         = {55.5f, -1.0f};
    s.invenItems       = {ItemData(11, 99, 0.0f, -1.0f), ItemData(4, 1, 30.0f, 80.0f)};
    s.actorIndex       = 3;
    s.playerPos        = {10.0f, 0.5f, -20.0f};
    s.hp               = 80.0f;
    s.hunger           = 70.0f;
    s.heat             = 60.0f;
    s.water            = 50.0f;
    s.poo              = 40.0f;
    s.calledBoss       = true;
    s.bossPos          = {30.0f, 0.0f, 30.0f};
    s.timeRemaining    = 99.5f;
    s.isFactionFlag    = true;
    s.factionFlagPos   = {-5.0f, 0.0f, 5.0f};
    s.factionIDs       = {NaturalData(41, {})};
    return s;
}

// Existing save files are this text, key for key; a field moved in the record breaks it.
TEST(SaveRecord, AFreshRecordWritesTheThirtyNineKeysInTheirOrder) {
    // The whole text is compared, so number form counts as well: a zero float is 0.0, a zero int
    // 0.
    EXPECT_EQ(
        engine::ToJsonText(SaveData{}),
        R"({"saved":false,"levelIndex":-1,"time":0.0,"dayCount":1,"totalCoin":0,"growBeard":false,)"
        R"("nextGrowBeardDay":0,"revivalAmount":0,"rubyRevivalCount":0,"bankLimitType":0,"bankCurAmount":0,)"
        R"("mapPositions":[],"waterList":[],"specialBoxAmount":0,"fallMeteor":false,"buildObjs":[],)"
        R"("naturalObjs":[],"farmObjs":[],"plantObjs":[],"torchObjPos":[],"storageItemList":[],)"
        R"("homeIndex":-1,"altarIndex":-1,"armorID":[],"armorDur":[],"invenItems":[],"actorIndex":0,)"
        R"("playerPos":{"x":0.0,"y":0.0,"z":0.0},"hp":0.0,"hunger":0.0,"heat":0.0,"water":0.0,"poo":0.0,)"
        R"("calledBoss":false,"bossPos":{"x":0.0,"y":0.0,"z":0.0},"timeRemaining":0.0,)"
        R"("isFactionFlag":false,"factionFlagPos":{"x":0.0,"y":0.0,"z":0.0},"factionIDs":[]})");
}

TEST(SaveRecord, TheElementRecordsWriteTheirKeysInTheirOrder) {
    // Fractions such as 10.5 and 0.5 are exact in binary, which keeps the expected text short and
    // free of rounding.
    const struct {
        std::string text, expected;
    } cases[] = {
        {engine::ToJsonText(ItemData(7, 3, 10.5f, -1.0f)),
         R"({"itemID":7,"value":3,"curHp":10.5,"curDur":-1.0})"},
        {engine::ToJsonText(ItemDataList({{7, 3}}, {{10.5f, 2.0f}})),
         R"({"itemsData":[{"itemID":7,"value":3,"curHp":10.5,"curDur":2.0}]})"},
        {engine::ToJsonText(BuildData(60, {1.5f, 2.0f, -3.0f}, 250.0f, 3, 7)),
         R"({"itemID":60,"pos":{"x":1.5,"y":2.0,"z":-3.0},"hp":250.0,"numA":3,"numB":7})"},
        {engine::ToJsonText(NaturalData(3, {7.0f, 0.0f, 8.0f})),
         R"({"itemID":3,"pos":{"x":7.0,"y":0.0,"z":8.0}})"},
        {engine::ToJsonText(WaterData(30.0f, true)), R"({"amount":30.0,"freeze":true})"},
        {engine::ToJsonText(WaterData(0.5f)), R"({"amount":0.5,"freeze":false})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(SaveRecord, AFilledRecordReadsBackEqual) {
    // Starts fresh, so whatever equals Filled() afterwards came from the text.
    SaveData back;
    ASSERT_TRUE(engine::OverwriteFromJsonText(back, engine::ToJsonText(Filled())));
    EXPECT_EQ(back, Filled());
}

TEST(SaveRecord, ARemovedRecordReadsBackAsAnUnsavedRunWithRubyRevivalCountOne) {
    SaveData removed = Filled();
    removed.Remove();
    SaveData back;
    ASSERT_TRUE(engine::OverwriteFromJsonText(back, engine::ToJsonText(removed)));
    EXPECT_FALSE(back.saved);
    EXPECT_EQ(back.levelIndex, -1);
    EXPECT_EQ(back.dayCount, 1);
    EXPECT_EQ(back.rubyRevivalCount, 1) << "a fresh record has 0";
    EXPECT_EQ(back.homeIndex, -1);
    EXPECT_EQ(back.altarIndex, -1);
    EXPECT_TRUE(back.buildObjs.empty() && back.invenItems.empty() && back.storageItemList.empty() &&
                back.factionIDs.empty() && back.mapPositions.empty() && back.armorID.empty());
    // Comparing whole records covers the fields not checked one by one above; only
    // rubyRevivalCount differs from a fresh record.
    SaveData expected;
    expected.rubyRevivalCount = 1;
    EXPECT_EQ(back, expected);
}

TEST(SaveRecord, AReadThatLacksAKeyKeepsThatField) {
    // The text has one item where Filled() has two. The list is replaced, not merged: the result
    // is one item with itemID -1, not the 11 of the first old one.
    SaveData s = Filled();
    ASSERT_TRUE(
        engine::OverwriteFromJsonText(s, R"({"saved":false,"dayCount":3,"invenItems":[{"value":5}]})"));
    SaveData expected   = Filled();
    expected.saved      = false;
    expected.dayCount   = 3;
    expected.invenItems = {ItemData(-1, 5, 0.0f, 0.0f)}; // a new element starts from its defaults
    EXPECT_EQ(s, expected);
}

TEST(SaveRecord, AStorageBoxHoldsOneEntryPerSlotEmptySlotsIncluded) {
    std::vector<std::array<int, 2>>   ids(12, {-1, 0});
    std::vector<std::array<float, 2>> values(12, {0.0f, 0.0f});
    ids[0]    = {7, 3};
    values[0] = {10.0f, 5.0f};
    ids[11]   = {2, 99};
    const ItemDataList box(ids, values);
    ASSERT_EQ(box.itemsData.size(), 12u);
    EXPECT_EQ(box.itemsData[0], ItemData(7, 3, 10.0f, 5.0f));
    EXPECT_EQ(box.itemsData[5], ItemData(-1, 0, 0.0f, 0.0f));
    EXPECT_EQ(box.itemsData[11], ItemData(2, 99, 0.0f, 0.0f));

    // Twelve ids now meet eleven value pairs; the missing pair throws instead of being read past
    // the end.
    values.pop_back();
    EXPECT_THROW(ItemDataList(ids, values), std::out_of_range);
}

} // namespace
} // namespace vorrowdun
