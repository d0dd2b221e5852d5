/*
 * Turns the JSON string table into sheets of rows and serves one text by sheet, row and language.
 * LoadFile reads the file and passes its content to FromJson, which checks the structure before it
 * returns a table, so a caller gets either a complete table or an exception. Text then does two
 * checked lookups and lets the row choose the language.
 */
#include "game/data/GlobalLanguage.h"

#include "engine/core/Guard.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace vorrowdun {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("string table: " + what);
}

std::string Where(std::size_t sheet, std::size_t row) {
    return "sheet " + std::to_string(sheet) + " row " + std::to_string(row);
}

// The sheet and row numbers serve the error messages alone. Both checks come before the texts are
// read by position, so the reads below stay inside the list.
GlobalLanguage::Param ReadParam(const nlohmann::json& texts, std::size_t sheet, std::size_t row) {
    if (!texts.is_array() || texts.size() != kLanguageCount)
        Fail(Where(sheet, row) + ": \"texts\" must list " + std::to_string(kLanguageCount) + " texts");
    for (const auto& t : texts)
        if (!t.is_string()) Fail(Where(sheet, row) + ": every text must be a string");
    auto at = [&](LanguageIndex i) { return texts[static_cast<std::size_t>(i)].get<std::string>(); };
    using L = LanguageIndex;
    // The values fill Param in the order its fields are declared, so this list and the struct must
    // change together.
    return {at(L::English),
            at(L::Korean),
            at(L::Japanese),
            at(L::ChineseSimplified),
            at(L::ChineseTraditional),
            at(L::Portuguese),
            at(L::Russian),
            at(L::Turkish),
            at(L::Spanish),
            at(L::Thai),
            at(L::French)};
}

} // namespace

const std::string& GlobalLanguage::Param::ReturnString(int index) const {
    switch (index) {
    case 1:
        return Korean;
    case 2:
        return Japanese;
    // Index 4 shares this branch, so the text stored in ChineseTraditional is not returned here.
    case 3:
    case 4:
        return ChineseSimplified;
    case 5:
        return Portuguese;
    case 6:
        return Russian;
    case 7:
        return Turkish;
    case 8:
        return Spanish;
    case 9:
        return Thai;
    case 10:
        return French;
    default:
        return English;
    }
}

GlobalLanguage GlobalLanguage::FromJson(std::string_view text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // A parse_error is not a std::runtime_error; rethrowing it through Fail lets LoadFile
        // catch it and add the file name.
        Fail(std::string("not readable JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) Fail("the file must hold one JSON object");

    const auto languages = doc.find("languages");
    if (languages == doc.end() || !languages->is_array() || languages->size() != kLanguageCount)
        Fail("\"languages\" must list the " + std::to_string(kLanguageCount) + " languages");
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        const auto& name = (*languages)[i];
        // Texts are read by position, so the order must match too: a file listing Japanese before
        // Korean fails at language 1.
        if (!name.is_string() || name.get<std::string>() != kLanguageNames[i])
            Fail("language " + std::to_string(i) + " must be \"" + std::string(kLanguageNames[i]) + "\"");
    }

    const auto sheets = doc.find("sheets");
    if (sheets == doc.end() || !sheets->is_array()) Fail("\"sheets\" must be a list");

    GlobalLanguage table;
    for (std::size_t s = 0; s < sheets->size(); ++s) {
        const auto& sheet = (*sheets)[s];
        if (!sheet.is_object()) Fail("sheet " + std::to_string(s) + " must be an object");
        Sheet read;
        // The name is optional and stays empty when absent, but a name that is present must be a
        // string.
        if (const auto name = sheet.find("name"); name != sheet.end()) {
            if (!name->is_string()) Fail("sheet " + std::to_string(s) + ": \"name\" must be a string");
            read.name = name->get<std::string>();
        }
        const auto rows = sheet.find("rows");
        if (rows == sheet.end() || !rows->is_array())
            Fail("sheet " + std::to_string(s) + ": \"rows\" must be a list");
        read.list.reserve(rows->size());
        for (std::size_t r = 0; r < rows->size(); ++r) {
            const auto& row = (*rows)[r];
            if (!row.is_object()) Fail(Where(s, r) + " must be an object");
            const auto number = row.find("row");
            // The stated number must equal the position, so a row left out or moved is reported
            // instead of shifting the texts after it. The integer test comes first to guard the
            // conversion.
            if (number == row.end() || !number->is_number_integer() ||
                number->get<long long>() != static_cast<long long>(r))
                Fail(Where(s, r) + ": \"row\" must be " + std::to_string(r));
            const auto texts = row.find("texts");
            if (texts == row.end()) Fail(Where(s, r) + ": \"texts\" is missing");
            read.list.push_back(ReadParam(*texts, s, r));
        }
        table.sheets.push_back(std::move(read));
    }

    // These are minimums: further sheets and rows are accepted. With 134 item names the load
    // fails, with 135 it passes.
    const std::array<std::pair<int, int>, 2> needed = {
        {{kUITextSheet, kUITextSheetRows}, {kItemNameSheet, kItemNameSheetRows}}};
    for (const auto& [sheet, rows] : needed) {
        if (static_cast<int>(table.sheets.size()) <= sheet)
            Fail("sheet " + std::to_string(sheet) + " is missing");
        const auto have = table.sheets[static_cast<std::size_t>(sheet)].list.size();
        if (static_cast<int>(have) < rows)
            Fail("sheet " + std::to_string(sheet) + " has " + std::to_string(have) +
                 " rows; the game needs at least " + std::to_string(rows));
    }
    return table;
}

GlobalLanguage GlobalLanguage::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("string table: cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return FromJson(text.str());
    } catch (const std::runtime_error& e) {
        // Puts the path in front of the message, giving "<path>: string table: ...".
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

const std::string& GlobalLanguage::Text(int sheet, int row, int languageIndex) const {
    const Sheet& rows = engine::At(sheets, sheet, "string table sheet");
    return engine::At(rows.list, row, "string table row").ReturnString(languageIndex);
}

} // namespace vorrowdun
