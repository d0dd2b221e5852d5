// The save file of one slot in the data folder: "VDSave" + level + ".txt", holding one line, the
// cipher text of the slot's record as compact JSON, and a line feed. A write replaces the whole
// file through a temporary one, so a failed write leaves the previous file as it was.
#pragma once

#include "game/core/save/SaveData.h"
#include "game/core/save/SecretCipher.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {
class DataFolder;
}

namespace vorrowdun {

class SlotSaveFile {
public:
    explicit SlotSaveFile(int index);

    [[nodiscard]] const std::string& FileName() const { return fileName_; }

    enum class Outcome : std::uint8_t {
        Loaded,     // the record was overwritten from the file
        Missing,    // no file, or an empty first line: the slot holds no run
        Unreadable, // a file the game cannot use (damaged, or written with another key)
    };

    // Overwrites `record` from the file. Anything but Loaded leaves `record` as it was but for
    // `saved`, which becomes false; an unreadable file is logged (by slot, never by content) and
    // kept: it is moved aside before this slot is written again.
    Outcome Load(engine::DataFolder& folder, const SecretCipher& cipher, SaveData& record);
    // Writes `record`; false, logged, when it holds a number that is not finite, when an
    // unreadable file could not be moved aside first, or when the write failed. On false the
    // previous file is as it was.
    [[nodiscard]] bool Save(engine::DataFolder& folder, const SecretCipher& cipher, const SaveData& record);

    // Load without the file: `fileText` is the whole file. Its first line is deciphered, read as
    // JSON over a copy of `record` and checked for values the game cannot hold; `why` gets the
    // reason for Unreadable, which never quotes the text.
    static Outcome Parse(std::string_view fileText, const SecretCipher& cipher, SaveData& record,
                         std::string* why = nullptr);
    // The file text of `record`: its cipher text and a line feed.
    [[nodiscard]] static std::string Format(const SaveData& record, const SecretCipher& cipher);

    static constexpr std::string_view kAsideSuffix = ".unreadable";

private:
    [[nodiscard]] bool MoveAside(engine::DataFolder& folder);

    int         index_;
    std::string fileName_;
    bool        keepAside_ = false; // the file on disk was unreadable and is still there
};

} // namespace vorrowdun
