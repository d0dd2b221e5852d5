// Colour tags: what a window colours and what a log shows.
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f};

TEST(RichText, TagsColourWhatLiesBetweenAndLeaveTheTextWithoutThem) {
    struct Case {
        const char*           text;
        const char*           plain;
        std::vector<ColorRun> runs;
    };
    const Case cases[] = {
        {"no tags at all", "no tags at all", {}},
        {"a <color=red>red</color> word", "a red word", {{2, 5, kRed}}},
        // The wheel's prize: the name in red after the Chinese text, offsets in bytes.
        {"恭喜您获取<color=red>木头</color>", "恭喜您获取木头", {{15, 21, kRed}}},
        {"<color=red>a<color=blue>b</color>c</color>", "abc", {{0, 1, kRed}, {1, 2, kBlue}, {2, 3, kRed}}},
        {"<color=#0000FF>x</color>", "x", {{0, 1, kBlue}}},
        {"<color=#FF000080>x</color>", "x", {{0, 1, kRed.WithAlpha(128.0f / 255.0f)}}},
        {"<color=RED>x</color>", "x", {{0, 1, kRed}}},
        {"<color=red>to the end", "to the end", {{0, 10, kRed}}},
        {"<color=red></color>empty", "empty", {}},
        // What is not a tag the texts use stays as written.
        {"<color=reddish>x</color>", "<color=reddish>x</color>", {}},
        {"<color=#12345>x", "<color=#12345>x", {}},
        {"a </color> b", "a </color> b", {}},
        {"<b>bold</b> <color=red", "<b>bold</b> <color=red", {}},
        {"5 < 6 > 4", "5 < 6 > 4", {}},
    };
    for (const Case& c : cases) {
        const RichText rich = ParseRichText(c.text);
        EXPECT_EQ(rich.plain, c.plain) << c.text;
        EXPECT_EQ(rich.runs, c.runs) << c.text;
        EXPECT_EQ(StripRichText(c.text), c.plain) << c.text;
    }
}

} // namespace
} // namespace vorrowdun::engine
