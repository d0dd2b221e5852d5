/*
 * Writes records as JSON and reads them back over existing ones, guided by the field list each
 * record type gives in JsonFields. Reading changes only the fields the text names, and a read that
 * fails changes nothing and reports the path of the field at fault. There are two routes, one
 * straight between record and text and one through a Json value, and several tests hold them to
 * the same results. The records here start from defaults or from Filled(), whose values differ
 * from the defaults where a test has to tell the two apart.
 */
#include "engine/storage/JsonRecord.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace vorrowdun::engine {
namespace {

using namespace std::string_literals;

// Small records shaped like the game's save records: scalars, a position, lists of records.
struct Item {
    // The defaults are part of the behaviour under test: list elements read from text start from
    // them, so a missing itemID comes out as -1.
    int   itemID = -1;
    int   value  = 0;
    float curHp  = 0.0f;

    // Pairs each JSON name with a pointer to its member. The order here is the order in the
    // written text, and a member left out would be neither written nor read.
    static constexpr auto JsonFields() {
        return std::tuple{Field("itemID", &Item::itemID), Field("value", &Item::value),
                          Field("curHp", &Item::curHp)};
    }
};

// A list inside a list element, which gives the longer paths such as
// storageItemList[0].itemsData[0].curHp.
struct Box {
    std::vector<Item> itemsData;

    static constexpr auto JsonFields() { return std::tuple{Field("itemsData", &Box::itemsData)}; }
};

struct Save {
    bool                 saved    = false;
    int                  dayCount = 1;
    float                time     = 0.0f;
    std::string          note;
    Vector3              playerPos;
    std::vector<int>     armorID;
    std::vector<Vector3> torchObjPos;
    std::vector<Item>    invenItems;
    std::vector<Box>     storageItemList;

    // The order also decides which field FindNonFinite names first: time comes before invenItems.
    static constexpr auto JsonFields() {
        return std::tuple{Field("saved", &Save::saved),
                          Field("dayCount", &Save::dayCount),
                          Field("time", &Save::time),
                          Field("note", &Save::note),
                          Field("playerPos", &Save::playerPos),
                          Field("armorID", &Save::armorID),
                          Field("torchObjPos", &Save::torchObjPos),
                          Field("invenItems", &Save::invenItems),
                          Field("storageItemList", &Save::storageItemList)};
    }
};

// The shared starting point. Changing a value here means changing the expected text and the counts
// below, such as the 5 items and day 9.
Save Filled() {
    Save s;
    s.saved           = true;
    s.dayCount        = 9;
    s.time            = 341.5f;
    s.playerPos       = {1.5f, -2.0f, 0.1f};
    s.armorID         = {3, -1};
    // Three of the five items are plain defaults, so that the written list shows them in full
    // instead of dropping them.
    s.invenItems      = {{7, 2, 0.5f}, {8, 1, 0.0f}, {}, {}, {}};
    s.storageItemList = {Box{{{1, 1, 1.0f}}}};
    return s;
}

TEST(JsonRecord, WritesTheFieldsInTheirListedOrder) {
    // Whole floats keep a decimal part, as in -2.0, and 0.1f comes out in its short form. Empty
    // texts and lists are written too, so each field appears.
    EXPECT_EQ(ToJsonText(Filled()),
              R"({"saved":true,"dayCount":9,"time":341.5,"note":"","playerPos":{"x":1.5,"y":-2.0,"z":0.1},)"
              R"("armorID":[3,-1],"torchObjPos":[],"invenItems":[{"itemID":7,"value":2,"curHp":0.5},)"
              R"({"itemID":8,"value":1,"curHp":0.0},{"itemID":-1,"value":0,"curHp":0.0},)"
              R"({"itemID":-1,"value":0,"curHp":0.0},{"itemID":-1,"value":0,"curHp":0.0}],)"
              R"("storageItemList":[{"itemsData":[{"itemID":1,"value":1,"curHp":1.0}]}]})");
}

TEST(JsonRecord, OverwriteKeepsMissingFieldsAndRebuildsListElementsFromDefaults) {
    // The numbers are what should stand after the read: a text with only dayCount turns 9 into 3
    // and leaves saved and the 5 items alone. Names the record doesn't have are skipped, whatever
    // they hold. A list that is named is replaced as a whole, down to 0 items for [].
    const struct {
        std::string_view json;
        int              dayCount;
        bool             saved;
        std::size_t      items;
    } cases[] = {
        {R"({"saved":false})", 9, false, 5},
        {R"({"dayCount":3,"bogus":1,"alsoBogus":{"x":[1]}})", 3, true, 5},
        {R"({"invenItems":[{"value":3}]})", 9, true, 1},
        {R"({"invenItems":[]})", 9, true, 0},
        {R"({})", 9, true, 5},
    };
    for (const auto& c : cases) {
        Save        s = Filled();
        std::string error;
        ASSERT_TRUE(OverwriteFromJsonText(s, c.json, &error)) << c.json << ": " << error;
        EXPECT_EQ(s.dayCount, c.dayCount) << c.json;
        EXPECT_EQ(s.saved, c.saved) << c.json;
        EXPECT_EQ(s.invenItems.size(), c.items) << c.json;
        EXPECT_EQ(s.playerPos, Filled().playerPos) << c.json;
    }

    // Lists and positions differ: the five items become one new element, while only y of the
    // position changes. The empty object in storageItemList still makes one box, with nothing in
    // it.
    Save s = Filled();
    ASSERT_TRUE(OverwriteFromJsonText(
        s, R"({"invenItems":[{"value":3}],"playerPos":{"y":4},"storageItemList":[{}]})"));
    // A new element starts from its defaults, not from the element that stood there before.
    EXPECT_EQ(s.invenItems[0].itemID, -1);
    EXPECT_EQ(s.invenItems[0].value, 3);
    EXPECT_EQ(s.invenItems[0].curHp, 0.0f);
    EXPECT_EQ(s.playerPos, Vector3(1.5f, 4.0f, 0.1f)) << "a position is overwritten key by key";
    ASSERT_EQ(s.storageItemList.size(), 1u);
    EXPECT_TRUE(s.storageItemList[0].itemsData.empty());
}

TEST(JsonRecord, AReadThatFailsLeavesTheRecordUntouchedAndNamesTheField) {
    // The path is the part of the message before the colon, and it's left empty where the text as
    // a whole is refused. The two whole dayCount values lie one past either end of a 32-bit int,
    // and 1e39 is more than a float can hold. In the invenItems row the first element is good, yet
    // the old list must stay.
    const struct {
        std::string_view json, where;
    } cases[] = {
        {R"({"saved":true,"dayCount":"3"})", "dayCount"},
        {R"({"saved":1})", "saved"},
        {R"({"dayCount":2147483648})", "dayCount"},
        {R"({"dayCount":-2147483649})", "dayCount"},
        {R"({"dayCount":3.5})", "dayCount"},
        {R"({"time":1e39})", "time"},
        {R"({"time":null})", "time"},
        {R"({"note":5})", "note"},
        {R"({"playerPos":[1,2,3]})", "playerPos"},
        {R"({"armorID":{"0":1}})", "armorID"},
        {R"({"armorID":[1,null]})", "armorID[1]"},
        {R"({"invenItems":[{"itemID":1},{"itemID":"x"}]})", "invenItems[1].itemID"},
        {R"({"storageItemList":[{"itemsData":[{"curHp":true}]}]})", "storageItemList[0].itemsData[0].curHp"},
        {R"([1,2])", ""},
        {R"({"saved":true,)", ""},
        {R"({"saved":true} trailing)", ""},
        {"{\"note\":\"\xff\"}", ""}, // not UTF-8
    };
    for (const auto& c : cases) {
        Save        s = Filled();
        std::string error;
        EXPECT_FALSE(OverwriteFromJsonText(s, c.json, &error)) << c.json;
        // The written text covers each listed field, so comparing texts compares whole records
        // without an operator==.
        EXPECT_EQ(ToJsonText(s), ToJsonText(Filled())) << c.json;
        if (!c.where.empty()) {
            // One character more than the path is compared, so that the colon is included.
            // Otherwise \"armorID\" would also pass for a message about \"armorID[1]\".
            EXPECT_EQ(error.substr(0, c.where.size() + 1), std::string(c.where) + ":") << error;
        }
    }
}

TEST(JsonRecord, NumbersInAnyValidFormAreAccepted) {
    Save s;
    ASSERT_TRUE(
        OverwriteFromJsonText(s, R"({"dayCount":3.0,"time":1E-05,"playerPos":{"x":-0,"y":2,"z":1e2}})"));
    // A number with a decimal point is fine for an int as long as its value is whole. 3.5 is
    // refused in the test above.
    EXPECT_EQ(s.dayCount, 3);
    EXPECT_EQ(s.time, 1e-5f);
    EXPECT_EQ(s.playerPos, Vector3(0.0f, 2.0f, 100.0f));
}

TEST(JsonRecord, FloatsReadBackBitForBit) {
    // Edge values: negative zero, the largest float and the smallest one above zero. 16777217 is
    // 2^24 + 1, which a float can't hold, so the literal is already 16777216 before it is written.
    const float values[] = {0.1f,   3.6f,        1e-7f,         -0.0f, 16777217.0f,
                            341.5f, 1.0f / 3.0f, 3.4028235e38f, 1e-45f};
    for (float v : values) {
        Save s;
        s.time = v;
        Save back;
        ASSERT_TRUE(OverwriteFromJsonText(back, ToJsonText(s)));
        // The bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.time), std::bit_cast<std::uint32_t>(v)) << v;
    }
    // Widening 0.1f to double gives 0.10000000149011612. FloatForJson has to yield a double that
    // prints as the short text and still reads back as the same float.
    EXPECT_EQ(DumpJson(Json(FloatForJson(0.1f))), "0.1") << "short, not 0.10000000149011612";
}

TEST(JsonRecord, FloatsThatAreNotFiniteAreWrittenAsNumbers) {
    // JSON has no way to write these values. NaN turns into 0 and the infinities into the largest
    // float of their sign, so the text stays readable but the original value is gone.
    const struct {
        float value, back;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::lowest()},
    };
    for (const auto& c : cases) {
        Save s;
        s.time = c.value;
        Save back;
        ASSERT_TRUE(OverwriteFromJsonText(back, ToJsonText(s))) << ToJsonText(s);
        EXPECT_EQ(back.time, c.back);
    }
}

TEST(JsonRecord, FindNonFiniteNamesTheFirstFloatThatIsNotFinite) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Each function spoils a filled record, and the path beside it is the answer expected. The
    // last row spoils an item before time, yet time is named, because the search follows the field
    // list and not the order of the changes.
    const struct {
        // A plain function pointer works because the lambdas capture nothing: kNaN and kInf are
        // constants and can be used without a capture.
        void (*spoil)(Save&);
        std::optional<std::string> where;
    } cases[] = {
        {[](Save&) {}, std::nullopt},
        {[](Save& s) { s.time = kNaN; }, "time"},
        {[](Save& s) { s.playerPos.y = kInf; }, "playerPos.y"},
        {[](Save& s) {
             s.torchObjPos = {{}, {0.0f, 0.0f, -kInf}};
         },
         "torchObjPos[1].z"},
        {[](Save& s) { s.invenItems[1].curHp = kNaN; }, "invenItems[1].curHp"},
        {[](Save& s) { s.storageItemList[0].itemsData[0].curHp = kInf; },
         "storageItemList[0].itemsData[0].curHp"},
        {[](Save& s) { s.invenItems[4].curHp = kNaN, s.time = kInf; }, "time"},
    };
    for (const auto& c : cases) {
        Save s = Filled();
        c.spoil(s);
        EXPECT_EQ(FindNonFinite(s), c.where) << c.where.value_or("none");
    }
}

// The text functions read and write without a Json in between: every float they write reads back
// the same through either reader, and both readers agree on every text.
TEST(JsonRecord, TheTextFormAgreesWithTheJsonFormForAnyFloat) {
    // The seed is fixed, so a failure comes back on the next run with the same values.
    std::mt19937 bits(20261227);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, unlike random numbers from a range, reach all sizes of float, including the
        // tiny subnormal ones.
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        // About one pattern in 256 is NaN or infinite, some 78 of the 20000. Those don't read back
        // as themselves and have a test of their own.
        if (!std::isfinite(v)) continue;
        Save s;
        s.time                 = v;
        const std::string text = ToJsonText(s);
        Save              back, viaJson;
        ASSERT_TRUE(OverwriteFromJsonText(back, text)) << text;
        // The same text goes through the second reader. Both results are then compared with the
        // original bits, not just with each other.
        ASSERT_TRUE(OverwriteFromJson(viaJson, *ParseJson(text))) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.time), std::bit_cast<std::uint32_t>(v)) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(viaJson.time), std::bit_cast<std::uint32_t>(v)) << text;
    }
    // The loop varies only one float, so a full record checks the two writers against each other
    // on lists, positions and texts.
    EXPECT_EQ(ToJsonText(Filled()), DumpJson(ToJson(Filled())));
}

// Sixty-four levels of arrays and objects are read; one more is refused, with the reason, however
// deep it goes (a hundred thousand levels once ran the program out of stack).
TEST(JsonRecord, EveryReaderRefusesNestingDeeperThanSixtyFourLevels) {
    // Objects and arrays take turns, and the closing loop runs backwards to match them: nested(3)
    // is {\"a\":[{\"a\":1}]}. Both kinds have to count towards the limit.
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += i % 2 ? "[" : "{\"a\":";
        text += "1";
        for (int i = levels - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
        return text;
    };
    // 63, 64 and 65 stand around the limit. The last value shows that the reader gives up at the
    // limit instead of going down all the way.
    for (const int levels : {1, 63, 64, 65, 100000}) {
        std::string                     why;
        const std::optional<ParsedJson> json = ParseJson(nested(levels), &why);
        EXPECT_EQ(json.has_value(), levels <= kMaxJsonDepth) << levels;
        EXPECT_EQ(why, levels <= kMaxJsonDepth ? "" : "nested deeper than 64 levels") << levels;
        Save        record;
        std::string error;
        // The object around it is a level too, so nested(63) inside it makes 64. The deep value
        // sits under an unknown name, which shows that skipped values are held to the limit as
        // well.
        EXPECT_EQ(OverwriteFromJsonText(record, "{\"unknown\":" + nested(levels - 1) + "}", &error),
                  levels <= kMaxJsonDepth)
            << levels;
        EXPECT_EQ(error, levels <= kMaxJsonDepth ? "" : "nested deeper than 64 levels") << levels;
    }
    // The reason is optional: a null pointer is accepted and the result is still nullopt.
    EXPECT_EQ(ParseJson("{\"a\":", nullptr), std::nullopt);
    std::string why;
    EXPECT_EQ(ParseJson("[1,", &why), std::nullopt);
    // Text that breaks off gives another reason than text that is too deep, so a caller can tell
    // them apart.
    EXPECT_EQ(why, "not JSON");
}

TEST(JsonRecord, TheTextReaderAgreesWithTheJsonReader) {
    const std::string      deep(63, '['), deeper(64, '['), close(64, ']');
    // The outer object and 63 arrays make 64 levels, the most that is read. dayCount comes after
    // them, so the reader must also find its way out again.
    const std::string      atLimit   = "{\"unknown\":" + deep + close.substr(1) + ",\"dayCount\":5}";
    // One array more makes 65 levels.
    const std::string      pastLimit = "{\"unknown\":" + deeper + close + ",\"dayCount\":5}";
    const std::string      inList    = "{\"invenItems\":[" + deep.substr(2) + close.substr(2) + "]}";
    // No row says whether its text should be read, only that both readers must do the same with
    // it. They cover spacing, rounding and range of numbers, malformed numbers, repeated names,
    // skipped values, escapes, raw bytes and texts that break off. The views point into the named
    // strings above, which have to outlive the loop.
    const std::string_view texts[]   = {
          atLimit,
          pastLimit,
          inList,
          R"( { "saved" : true , "dayCount" : 3 , "time" : 1.5 } )",
          "{\"saved\":true,\n\t\"time\":2.5\r\n}",
          R"({"time":1e22,"dayCount":1e2})",
          R"({"time":1e23,"dayCount":-0})",
          R"({"time":123456789012345678,"dayCount":-2147483648})",
          R"({"time":9007199254740993})",
          R"({"time":0.1e1,"playerPos":{"x":1E-7,"y":-0.0,"z":4.9406564584124654e-324}})",
          R"({"time":1e-50})",
          R"({"time":3.4028235e38})",
          R"({"time":3.40282357e38})",
          R"({"time":-3.4028235677973366e38})",
          R"({"time":0.000000000000000000000000001234})",
          R"({"time":1.00000000000000000000000000001})",
          R"({"dayCount":2147483647})",
          R"({"dayCount":2147483648})",
          R"({"dayCount":18446744073709551616})",
          R"({"dayCount":-9999999999999999999})",
          R"({"dayCount":1.5})",
          R"({"dayCount":01})",
          R"({"dayCount":+1})",
          R"({"dayCount":1.})",
          R"({"dayCount":.5})",
          R"({"dayCount":1e})",
          R"({"dayCount":3,"dayCount":4})",
          R"({"dayCount":"x","dayCount":4})",
          R"({"playerPos":{"y":5},"playerPos":{"x":1}})",
          R"({"unknown":{"a":[1,{"b":null}],"c":"\u0041"},"dayCount":5})",
          R"({"unknown":[[[[[[[[[[]]]]]]]]]],"dayCount":5})",
          R"({"unknown":[1,2,],"dayCount":5})",
          R"({"unknown":{"a":1,},"dayCount":5})",
          R"({"unknown":tru,"dayCount":5})",
          R"({"unknown":1e400,"dayCount":5})",
          R"({"note":"a\"b\\c\u00e9\ud83d\ude00"})",
          R"({"note":"\ud800"})",
          "{\"note\":\"caf\xC3\xA9\"}",
          "{\"note\":\"\x01\"}",
          "\xEF\xBB\xBF{\"dayCount\":5}",
          R"({"invenItems":[{"itemID":1},{},{"value":2}],"armorID":[]})",
          R"({"invenItems":[{"itemID":1},]})",
          R"({"invenItems":[{"itemID":1}})",
          R"({"saved":true})",
          R"({"saved":true} x)",
          R"({"saved":nul})",
          R"({"saved":null})",
          R"({})",
          R"([])",
          "",
          " ",
          R"({"saved":true)",
    };
    for (const std::string_view text : texts) {
        // Both start from the same filled record, so a field that only one reader touches shows up
        // as a difference.
        Save                            fast = Filled();
        Save                            slow = Filled();
        const bool                      read = OverwriteFromJsonText(fast, text);
        const std::optional<ParsedJson> json = ParseJson(text);
        // If the text doesn't parse, the second reader isn't run and slow stays as filled. The
        // comparison below then also demands that the text reader left its record alone.
        EXPECT_EQ(read, json && OverwriteFromJson(slow, *json)) << text;
        EXPECT_EQ(ToJsonText(fast), ToJsonText(slow)) << text;
    }
}

TEST(JsonRecord, TextFieldsKeepEveryCharacter) {
    Save s;
    // The s suffix keeps the full length of the literal. Without it the text would end at the \0
    // and the rest would go untested.
    s.note = "nul\0 quote\" back\\ line\n \xEF\xBF\xBD \xF0\x9F\x98\x80"s;
    Save back;
    ASSERT_TRUE(OverwriteFromJsonText(back, ToJsonText(s)));
    EXPECT_EQ(back.note, s.note);
}

} // namespace
} // namespace vorrowdun::engine
