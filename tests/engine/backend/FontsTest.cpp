// Text shaping without a window: every text of the game's string table has a glyph in the
// installed faces in all eleven languages, and Thai is shaped (marks stack on their letters).
#include "engine/backend/Fonts.h"

#include "engine/storage/AssetFolder.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace vorrowdun::engine {
namespace {

TEST(Fonts, EveryTextOfTheStringTableHasItsGlyphsInEveryLanguage) {
    const Fonts fonts;
    ASSERT_EQ(fonts.FaceCount(), static_cast<int>(Fonts::SystemFaces().size()));
    ASSERT_EQ(fonts.FaceCount(), 3) << "install fonts-noto-core and fonts-noto-cjk";

    std::ifstream        in(AssetFolder::Path() / "text" / "strings.json");
    const nlohmann::json table     = nlohmann::json::parse(in);
    const auto&          languages = table.at("languages");
    int                  texts     = 0;
    for (const auto& sheet : table.at("sheets"))
        for (const auto& row : sheet.at("rows"))
            for (std::size_t l = 0; l < row.at("texts").size(); ++l) {
                const std::string text = row.at("texts")[l];
                EXPECT_EQ(fonts.Shape(text).missing, 0)
                    << sheet.at("name") << " row " << row.at("row") << " in " << languages[l] << ": " << text;
                ++texts;
            }
    EXPECT_GT(texts, 1000);
}

TEST(Fonts, ThaiMarksStackOnTheirLetterWithoutWidth) {
    const Fonts      fonts;
    const auto       line   = [&](const char* text) { return fonts.Shape(text).lines.at(0); };
    const ShapedLine letter = line("ท"); // tho thahan
    const ShapedLine tone   = line("ท่"); // with mai ek
    const ShapedLine both   = line("ที่"); // with sara ii and mai ek above it
    ASSERT_EQ(tone.glyphs.size(), 2u);
    ASSERT_EQ(both.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(tone.width, letter.width);
    EXPECT_FLOAT_EQ(both.width, letter.width);
    // Over the vowel the tone mark is the raised form, not the one that sits on the letter.
    EXPECT_NE(both.glyphs[2].glyph, tone.glyphs[1].glyph);
}

TEST(Fonts, LinesSplitAndEachScriptFindsItsFace) {
    const Fonts      fonts;
    const ShapedText text = fonts.Shape("Day 3\n보로우던 วัน");
    ASSERT_EQ(text.lines.size(), 2u);
    EXPECT_EQ(text.lines[0].glyphs.size(), 5u);
    EXPECT_EQ(text.lines[0].glyphs[0].face, 0);
    EXPECT_EQ(text.lines[1].glyphs.front().face, 2) << "Hangul";
    EXPECT_EQ(text.lines[1].glyphs.back().face, 1) << "Thai";
    EXPECT_GT(text.lineHeight, text.ascent);

    // A character no face has is counted and still takes its place.
    const ShapedText odd = fonts.Shape("a\U000E0100b");
    EXPECT_EQ(odd.missing, 0) << "a variation selector is a mark of its letter";
    EXPECT_GT(fonts.Shape("\U0001FB00").missing, 0);
}

// The texts of a wrapped text's lines.
std::vector<std::string> LinesOf(const std::string& text, const ShapedText& shaped) {
    std::vector<std::string> out;
    for (const ShapedLine& line : shaped.lines) out.push_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

float WidthOf(const Fonts& fonts, const std::string& text) {
    return fonts.Shape(text).lines.at(0).width;
}

TEST(Fonts, LinesWrapAtSpacesInLatinAndCyrillicAndBetweenClustersInChineseJapaneseAndThai) {
    const Fonts fonts;
    struct Case {
        const char*              script;
        std::string              text;
        std::string              fits; // the widest first line
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Latin", "Tap to start the new game", "Tap to start the", {"Tap to start the", "new game"}},
        {"Cyrillic", "Коснитесь, чтобы начать", "Коснитесь, чтобы", {"Коснитесь, чтобы", "начать"}},
        {"Korean", "터치하여 시작", "터치하여", {"터치하여", "시작"}},
        // The closing mark may not begin a line: the last character before it goes down with it.
        {"Chinese", "你快要死了！快检查你的状态！", "你快要死了", {"你快要死", "了！快检查", "你的状态！"}},
        {"Japanese", "タップしてスタート", "タッ", {"タッ", "プし", "てス", "ター", "ト"}},
        // Nor may a small kana or the long-vowel mark.
        {"Japanese marks", "スタート", "スタ", {"ス", "ター", "ト"}},
        {"Japanese small kana", "ミッション", "ミッシ", {"ミッ", "ション"}},
        {"Thai", "แตะเพื่อเริ่ม", "แตะเพื่อ", {"แตะเพื่อ", "เริ่ม"}},
        {"a word wider than the line", "WWWWWW", "WW", {"WW", "WW", "WW"}},
        {"lines of their own", "a b\nc d", "b", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        const float      limit  = WidthOf(fonts, c.fits) + 0.01f;
        const ShapedText shaped = fonts.Shape(c.text, limit);
        EXPECT_EQ(LinesOf(c.text, shaped), c.lines) << c.script;
        for (const ShapedLine& line : shaped.lines) {
            EXPECT_LE(line.width, limit) << c.script;
            // Each line begins at its own left edge.
            if (!line.glyphs.empty()) {
                EXPECT_NEAR(line.glyphs.front().position.x, 0.0f, 0.2f) << c.script;
            }
        }
        EXPECT_EQ(LinesOf(c.text, fonts.Shape(c.text)).size(),
                  static_cast<std::size_t>(std::count(c.text.begin(), c.text.end(), '\n') + 1))
            << c.script << ": unwrapped without a width";
    }
}

TEST(Fonts, AtEveryWidthThaiMarksStayOnTheirLettersAndNoLineIsWiderThanItsBox) {
    const Fonts       fonts;
    const std::string thai = "แตะเพื่อเริ่มดื่มน้ำสะอาดที่นี่ทำน้ำ";
    const float       full = WidthOf(fonts, thai);
    for (float limit = full / 12.0f; limit <= full; limit += full / 24.0f) {
        const ShapedText               shaped = fonts.Shape(thai, limit);
        const std::vector<std::string> lines  = LinesOf(thai, shaped);
        std::string                    joined;
        for (const std::string& line : lines) joined += line;
        EXPECT_EQ(joined, thai) << "every character once, in order";
        std::set<std::size_t> shown; // the characters whose glyphs earlier lines drew
        for (std::size_t l = 0; l < lines.size(); ++l) {
            EXPECT_LE(shaped.lines[l].width, limit + 1.0e-4f) << lines[l];
            std::set<std::size_t> here;
            for (const PlacedGlyph& g : shaped.lines[l].glyphs) {
                EXPECT_GE(g.source, shaped.lines[l].begin);
                EXPECT_LT(g.source, shaped.lines[l].end);
                here.insert(g.source);
            }
            for (const std::size_t source : here)
                EXPECT_FALSE(shown.contains(source))
                    << "a letter's marks drawn on another line than it, at width " << limit;
            shown.insert(here.begin(), here.end());
            // Above and below marks begin no line.
            const char32_t first = DecodeUtf8(lines[l]).at(0);
            for (const char32_t mark : std::u32string(
                     U"\u0E31\u0E34\u0E35\u0E36\u0E37\u0E38\u0E39\u0E47\u0E48\u0E49\u0E4A\u0E4B\u0E4C"))
                EXPECT_NE(first, mark) << "line " << l << " at width " << limit;
        }
    }
}

TEST(Fonts, GlyphsGoIntoTheAtlasOnceAndComeBackAfterAReset) {
    Fonts             fonts;
    const ShapedText  text = fonts.Shape("A");
    const PlacedGlyph a    = text.lines.at(0).glyphs.at(0);
    const auto        pic  = fonts.Glyph(a.face, a.glyph, 32);
    ASSERT_TRUE(pic);
    EXPECT_GT(pic->width, 10);
    EXPECT_GT(pic->height, 15);
    EXPECT_TRUE(fonts.Atlas().Changed());
    fonts.Atlas().Taken();
    EXPECT_EQ(fonts.Glyph(a.face, a.glyph, 32)->x, pic->x);
    EXPECT_FALSE(fonts.Atlas().Changed()) << "found, not drawn again";
    int inked = 0;
    for (int y = pic->y; y < pic->y + pic->height; ++y)
        for (int x = pic->x; x < pic->x + pic->width; ++x) inked += *fonts.Atlas().At(x, y) > 128;
    EXPECT_GT(inked, 50);

    // Big Han characters fill it up; what no longer fits comes back after a reset.
    constexpr int kHan  = 2;
    std::uint32_t glyph = 2000;
    while (!fonts.AtlasFull() && glyph < 3000) (void)fonts.Glyph(kHan, glyph++, 128);
    ASSERT_TRUE(fonts.AtlasFull());
    EXPECT_FALSE(fonts.Glyph(kHan, glyph, 128).has_value());
    fonts.ResetAtlas();
    EXPECT_FALSE(fonts.AtlasFull());
    EXPECT_TRUE(fonts.Glyph(kHan, glyph, 128).has_value());
}

} // namespace
} // namespace vorrowdun::engine

namespace vorrowdun::engine {
namespace {

// The colour emoji: one picture of one fixed size in the face, scaled to the size asked for,
// in colour, its joiners and selectors shaped into one picture.
TEST(EmojiFont, PicturesAreScaledToTheirSizeInColour) {
    EmojiFont emoji;
    ASSERT_TRUE(emoji.Loaded()) << "install fonts-noto-color-emoji";
    for (int size : {24, 60, 200}) {
        const std::optional<AtlasGlyph> heart = emoji.Glyph("❤️", size);
        ASSERT_TRUE(heart) << size;
        EXPECT_EQ(std::max(heart->width, heart->height), size);
        EXPECT_GE(std::min(heart->width, heart->height), size * 8 / 10) << "about square";
        // Red, not grey: the picture keeps its colours.
        int red = 0;
        for (int y = 0; y < heart->height; ++y)
            for (int x = 0; x < heart->width; ++x) {
                const std::uint8_t* p = emoji.Atlas().At(heart->x + x, heart->y + y);
                red += p[3] > 200 && p[0] > 180 && p[1] < 80 && p[2] < 80 ? 1 : 0;
            }
        EXPECT_GT(red, heart->width * heart->height / 4) << size;
    }
    EXPECT_TRUE(emoji.Glyph("🧟", 40)) << "a newer emoji";
    EXPECT_TRUE(emoji.Glyph("🏳️‍🌈", 40)) << "a sequence of five code points, one picture";
    EXPECT_FALSE(emoji.Glyph("Wood", 40)) << "words are not emoji";
    EXPECT_FALSE(EmojiFont("/nonexistent/face.ttf").Glyph("❤️", 40));
}

} // namespace
} // namespace vorrowdun::engine
