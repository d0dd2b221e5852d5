/*
 * Moves one record between memory and its encrypted slot file. Load hands the file's text to
 * Parse, which deciphers the first line, reads it as JSON into a copy and checks the values, and
 * replaces the record only when all of that succeeds. Save refuses numbers that are not finite,
 * then writes what Format produces. The two are linked by keepAside_: Load sets it for an
 * unreadable file, and the next Save must move that file away before it writes.
 */
#include "game/core/save/SlotSaveFile.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace vorrowdun {

namespace {

// The first line of a file, without its line break (a CR, an LF or both) and without a leading
// byte-order mark.
std::string_view FirstLine(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would make the strict Base64 decoding fail.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    // Text with no line break is returned whole; text that starts with one gives an empty line,
    // which Parse reports as Missing.
    return text.substr(0, end);
}

// Values no run can reach: a record holding one is damaged (or deciphered with the wrong key and
// happening to read as JSON), and loading it would put the game in a state it cannot handle.
struct IntRange {
    std::string_view name;
    int SaveData::*member;
    // Both bounds are allowed values: levelIndex passes at -1 and at 4 and fails at 5.
    int            lo, hi;
};
// As an upper bound this leaves only the lower one in force.
constexpr int kMaxInt = 2147483647;
// clang-format off
constexpr IntRange kIntRanges[] = {
    {"levelIndex",       &SaveData::levelIndex,       -1, 4},
    {"dayCount",         &SaveData::dayCount,          1, kMaxInt},
    {"totalCoin",        &SaveData::totalCoin,         0, kMaxInt},
    {"revivalAmount",    &SaveData::revivalAmount,     0, 30},
    {"rubyRevivalCount", &SaveData::rubyRevivalCount,  0, 30},
    {"bankCurAmount",    &SaveData::bankCurAmount,     0, kMaxInt},
    {"specialBoxAmount", &SaveData::specialBoxAmount,  0, kMaxInt},
    {"actorIndex",       &SaveData::actorIndex,        0, 3},
};
// clang-format on
constexpr float kMaxRunSeconds = 1e7f;

// The first saved item holding a negative count, by its place in the record.
std::optional<std::string> NegativeItemCount(const SaveData& record) {
    for (std::size_t i = 0; i < record.invenItems.size(); ++i)
        if (record.invenItems[i].value < 0) return "invenItems[" + std::to_string(i) + "].value";
    for (std::size_t box = 0; box < record.storageItemList.size(); ++box) {
        // Indexes count from 0, so the first item of the third box is reported as
        // storageItemList[2].itemsData[0].value.
        const std::vector<ItemData>& slots = record.storageItemList[box].itemsData;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].value < 0)
                return "storageItemList[" + std::to_string(box) + "].itemsData[" + std::to_string(i) +
                       "].value";
    }
    return std::nullopt;
}

std::optional<std::string> Implausible(const SaveData& record) {
    // This must come before the time check: comparisons with NaN are false, so a NaN time would
    // pass both of its bounds.
    if (std::optional<std::string> field = engine::FindNonFinite(record)) return *field + " is not finite";
    for (const IntRange& range : kIntRanges) {
        const int v = record.*range.member;
        if (v < range.lo || v > range.hi) return std::string(range.name) + " is out of range";
    }
    // The upper bound of 1e7 seconds is about 115 days of run time.
    if (record.time < 0.0f || record.time > kMaxRunSeconds) return "time is out of range";
    if (std::optional<std::string> count = NegativeItemCount(record)) return *count + " is negative";
    return std::nullopt;
}

} // namespace

// Index 2 gives the name VDSave2.txt.
SlotSaveFile::SlotSaveFile(int index) : index_(index), fileName_("VDSave" + std::to_string(index) + ".txt") {}

SlotSaveFile::Outcome SlotSaveFile::Parse(std::string_view fileText, const SecretCipher& cipher,
                                          SaveData& record, std::string* why) {
    const auto unreadable = [&](std::string reason) {
        if (why) *why = std::move(reason);
        record.saved = false;
        return Outcome::Unreadable;
    };
    const std::string_view line = FirstLine(fileText);
    if (line.empty()) {
        record.saved = false;
        return Outcome::Missing;
    }
    const std::optional<std::string> json = cipher.Decipher(line);
    if (!json) return unreadable("it does not decipher with the slot key");
    // JSON is read into a copy, so a failure halfway cannot leave the caller's record partly
    // overwritten.
    SaveData    copy = record;
    std::string error;
    if (!engine::OverwriteFromJsonText(copy, *json, &error))
        return unreadable("it holds no save record (" + error + ")");
    if (const std::optional<std::string> bad = Implausible(copy)) return unreadable(*bad);
    record = std::move(copy);
    // Loaded says that the file was usable, not that it holds a run: after RemoveData has written
    // a reset record, loading it succeeds with `saved` false.
    return Outcome::Loaded;
}

SlotSaveFile::Outcome SlotSaveFile::Load(engine::DataFolder& folder, const SecretCipher& cipher,
                                         SaveData& record) {
    // Each load judges the file anew, so the result of an earlier one does not carry over.
    keepAside_ = false;
    if (!folder.Exists(fileName_)) {
        record.saved = false;
        return Outcome::Missing;
    }
    std::string                      why;
    const std::optional<std::string> text = folder.ReadText(fileName_, &why);
    const Outcome outcome                 = text ? Parse(*text, cipher, record, &why) : Outcome::Unreadable;
    if (outcome == Outcome::Unreadable) {
        // Parse clears the flag on its own failures; this also covers a file whose text could not
        // be read at all.
        record.saved = false;
        keepAside_   = true;
        engine::Log::Error(
            "save: slot " + std::to_string(index_) + " (" + fileName_ + ") cannot be used: " + why +
            "; the slot starts empty and the file is moved aside before the slot is saved again");
    }
    return outcome;
}

bool SlotSaveFile::Save(engine::DataFolder& folder, const SecretCipher& cipher, const SaveData& record) {
    const std::string slot = "save: slot " + std::to_string(index_) + " (" + fileName_ + ")";
    // Checked before the disk is touched: Load rejects such a record, so writing it would replace
    // a usable file with an unreadable one.
    if (const std::optional<std::string> field = engine::FindNonFinite(record)) {
        engine::Log::Error(slot + " is not saved: " + *field + " is not a finite number");
        return false;
    }
    // The move has to come first because the write below replaces the file of the same name.
    if (keepAside_ && !MoveAside(folder)) return false;
    const engine::FileResult written = folder.WriteText(fileName_, Format(record, cipher));
    if (!written) {
        engine::Log::Error(slot + " is not saved (" + written.error + "); the previous file is kept");
        return false;
    }
    return true;
}

std::string SlotSaveFile::Format(const SaveData& record, const SecretCipher& cipher) {
    std::string text = cipher.Encipher(engine::ToJsonText(record));
    // FirstLine stops at this line feed, so it never reaches the Base64 decoder.
    text.push_back('\n');
    return text;
}

bool SlotSaveFile::MoveAside(engine::DataFolder& folder) {
    if (!folder.Exists(fileName_)) { // gone meanwhile: nothing to keep
        keepAside_ = false;
        return true;
    }
    // Never over an earlier unreadable file: that one may be the only copy of a run.
    constexpr int       kMaxAside = 100;
    const engine::Aside aside = folder.KeepAside(fileName_, fileName_ + std::string(kAsideSuffix), kMaxAside,
                                                 engine::WhenAsidesFull::Refuse);
    if (!aside) {
        engine::Log::Error("save: slot " + std::to_string(index_) +
                           " is not saved: its unreadable file could not be kept aside (" +
                           aside.result.error + ")");
        // keepAside_ stays set here, so the next Save tries the move again before writing.
        return false;
    }
    engine::Log::Warn("save: slot " + std::to_string(index_) + ": the unreadable " + fileName_ +
                      " is kept as " + aside.name);
    // Cleared only after the move has worked; later saves then go straight to the write.
    keepAside_ = false;
    return true;
}

} // namespace vorrowdun
