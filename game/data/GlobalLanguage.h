// The string table: sheets of rows, each row one text per language. Sheet 0 holds the interface,
// notice, remark, tip and intro texts by fixed row, sheet 1 the item names by item id.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun {

// The language numbering of the "Language" setting and of every language index.
enum class LanguageIndex : int {
    English            = 0,
    Korean             = 1,
    Japanese           = 2,
    ChineseSimplified  = 3,
    ChineseTraditional = 4,
    Portuguese         = 5,
    Russian            = 6,
    Turkish            = 7,
    Spanish            = 8,
    Thai               = 9,
    French             = 10,
};
inline constexpr int kLanguageCount = 11;
// The languages as the string-table file names them, in that order.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {
    "English",
    "Korean",
    "Japanese",
    "Simplified Chinese",
    "Traditional Chinese",
    "Portuguese",
    "Russian",
    "Turkish",
    "Spanish",
    "Thai",
    "French",
};

class GlobalLanguage {
public:
    // One row: its text in each language.
    struct Param {
        std::string English;
        std::string Korean;
        std::string Japanese;
        std::string ChineseSimplified;
        std::string ChineseTraditional;
        std::string Portuguese;
        std::string Russian;
        std::string Turkish;
        std::string Spanish;
        std::string Thai;
        std::string French;

        // The row's text for a language index. Traditional Chinese is served with the Simplified
        // text; any index outside 1..10 gets English. An empty text stays empty.
        [[nodiscard]] const std::string& ReturnString(int index) const;
    };

    struct Sheet {
        std::string        name;
        std::vector<Param> list;
    };

    // Sheets and the fewest rows the game reads from each.
    static constexpr int kUITextSheet       = 0;
    static constexpr int kItemNameSheet     = 1;
    static constexpr int kUITextSheetRows   = 97;
    static constexpr int kItemNameSheetRows = 135;

    std::vector<Sheet> sheets;

    // Reads the table from its JSON text ({"languages": [...], "sheets": [{"name", "rows":
    // [{"row", "use", "texts": [11 texts]}]}]}) and checks that the game's rows are all there.
    // Throws std::runtime_error saying what is wrong.
    [[nodiscard]] static GlobalLanguage FromJson(std::string_view text);
    [[nodiscard]] static GlobalLanguage LoadFile(const std::filesystem::path& file);

    // The text of row `row` of sheet `sheet` in a language; checked, throws std::out_of_range.
    [[nodiscard]] const std::string& Text(int sheet, int row, int languageIndex) const;
};

} // namespace vorrowdun
