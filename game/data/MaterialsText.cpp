/*
 * Translates a materials text by taking it apart and putting it back together. Localise gets
 * names, counts and separators from Parse, asks RowOf where each name's translation lives, and
 * joins the pieces in their old order.
 */
#include "game/data/MaterialsText.h"

#include "game/data/GlobalLanguage.h"
#include "game/data/ItemDatabase.h"

#include <array>
#include <cctype>
#include <utility>

namespace vorrowdun {
namespace {

MaterialsText::Entry ParseEntry(std::string_view text) {
    std::size_t digits = text.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
    // With no digits at the end, or nothing but digits, the whole text is the name and there is no
    // count.
    if (digits == text.size() || digits == 0) return {std::string(text), std::nullopt};
    const int        count = std::stoi(std::string(text.substr(digits)));
    std::string_view name  = text.substr(0, digits);
    // One blank at most is dropped, so "Iron 5" and "Iron5" both give the name "Iron" and the
    // count 5.
    if (name.ends_with(' ')) name.remove_suffix(1);
    return {std::string(name), count};
}

} // namespace

MaterialsText MaterialsText::Parse(std::string_view english) {
    static constexpr std::array<std::string_view, 2> kSeparators = {", ", ",\n"};
    MaterialsText                                    text;
    std::size_t                                      start = 0;
    for (std::size_t i = 0; i < english.size(); ++i) {
        for (std::string_view sep : kSeparators) {
            if (english.substr(i, sep.size()) != sep) continue;
            text.entries.push_back(ParseEntry(english.substr(start, i - start)));
            text.separators.emplace_back(sep);
            start = i + sep.size();
            // The loop's ++i then lands on start: in "Leather 2, Iron 5" the separator is found at
            // 9, start becomes 11 and i becomes 10.
            i     = start - 1;
            break;
        }
    }
    // What follows the last separator is an entry too, even when blank, so a non-empty text has
    // one more entry than separators.
    if (!english.empty()) text.entries.push_back(ParseEntry(english.substr(start)));
    return text;
}

std::optional<MaterialsText::TextRow> MaterialsText::RowOf(std::string_view material) {
    struct Word {
        std::string_view name;
        TextRow          row;
    };
    // clang-format off
    static constexpr std::array<Word, 6> kWords = {{
        {"GreenStone",  {GlobalLanguage::kItemNameSheet, 13}},
        {"RedStone",    {GlobalLanguage::kItemNameSheet, 14}},
        {"YellowStone", {GlobalLanguage::kItemNameSheet, 15}},
        {"Fish_Bone",   {GlobalLanguage::kItemNameSheet, 89}},
        {"Beard",       {GlobalLanguage::kUITextSheet,   95}},
        {"Clean Water", {GlobalLanguage::kUITextSheet,   96}},
    }};
    // clang-format on
    for (const Word& w : kWords)
        if (w.name == material) return w.row;
    // Reached only by names not in kWords; a name that several items share gives no id and so no
    // row.
    if (const auto id = ItemDatabase::IdOfEnglishName(material))
        return TextRow{GlobalLanguage::kItemNameSheet, *id};
    return std::nullopt;
}

std::string MaterialsText::Localise(std::string_view english, const GlobalLanguage& table,
                                    int languageIndex) {
    const MaterialsText text = Parse(english);
    std::string         out;
    for (std::size_t i = 0; i < text.entries.size(); ++i) {
        const Entry& e = text.entries[i];
        if (const auto row = RowOf(e.name))
            out += table.Text(row->sheet, row->row, languageIndex);
        else
            out += e.name;
        // The blank is written even where the English had none, so "Grass4" ends in " 4".
        if (e.count) out += " " + std::to_string(*e.count);
        if (i < text.separators.size()) out += text.separators[i];
    }
    return out;
}

} // namespace vorrowdun
