// Materials texts ("Leather 2, Iron 5"): what an item or a repair is made of, as shown to the
// player. Other languages rebuild them from the English text with the material names looked up
// in the string table, keeping the counts and separators.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun {

class GlobalLanguage;

class MaterialsText {
public:
    // One material: its English name and its count, when the text writes one.
    struct Entry {
        std::string        name;
        std::optional<int> count;

        friend bool operator==(const Entry&, const Entry&) = default;
    };
    // Where a material's localised name lives in the string table.
    struct TextRow {
        int sheet = 0;
        int row   = 0;

        friend bool operator==(const TextRow&, const TextRow&) = default;
    };

    std::vector<Entry>       entries;
    std::vector<std::string> separators; // separators[i] stands between entries i and i + 1

    // Splits an English text at ", " and at "," + line break. A count follows the name after a
    // blank ("Iron 5"), or straight after it in the one text written that way ("Grass4").
    [[nodiscard]] static MaterialsText Parse(std::string_view english);

    // The string-table row of a material named in English: an item's English display name
    // gives its row of the item names; "GreenStone", "RedStone", "YellowStone" and "Fish_Bone"
    // name items 13, 14, 15 and 89; "Beard" and "Clean Water" are interface rows 95 and 96.
    [[nodiscard]] static std::optional<TextRow> RowOf(std::string_view material);

    // The English text rebuilt in a language: the same entries, counts and separators, each
    // name replaced by its looked-up text and every count written after a blank. A name the
    // table does not know keeps its English form.
    [[nodiscard]] static std::string Localise(std::string_view english, const GlobalLanguage& table,
                                              int languageIndex);
};

} // namespace vorrowdun
