// Text shaping without a window: every text of the game's string table has a glyph in the
// installed faces in all eleven languages, and Thai is shaped (marks stack on their letters).
#include "engine/backend/Fonts.h"

#include "engine/storage/AssetFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

TEST(Fonts, GlyphsGoIntoTheAtlasOnceAndComeBackAfterAReset) {
    Fonts             fonts;
    const ShapedText  text = fonts.Shape("A");
    const PlacedGlyph a    = text.lines.at(0).glyphs.at(0);
    const auto        pic  = fonts.Glyph(a.face, a.glyph, 32);
    ASSERT_TRUE(pic);
    EXPECT_GT(pic->width, 10);
    EXPECT_GT(pic->height, 15);
    EXPECT_TRUE(fonts.AtlasChanged());
    fonts.AtlasTaken();
    EXPECT_EQ(fonts.Glyph(a.face, a.glyph, 32)->x, pic->x);
    EXPECT_FALSE(fonts.AtlasChanged()) << "found, not drawn again";
    int inked = 0;
    for (int y = pic->y; y < pic->y + pic->height; ++y)
        for (int x = pic->x; x < pic->x + pic->width; ++x)
            inked +=
                fonts.Atlas()[static_cast<std::size_t>(y) * Fonts::kAtlasSize + static_cast<std::size_t>(x)] >
                128;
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
