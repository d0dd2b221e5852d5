// The files the game keeps, reached through one seam. A file is only ever replaced whole: the new
// contents go to a temporary file beside it, reach the disk, and are renamed over the old file, so
// a failed write never costs the old contents. Tests derive from FileSystem to make a step fail.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

// The outcome of a change to the disk; `error` says what went wrong, for the log, and `code` is
// the system's error number when there is one.
struct FileResult {
    bool        ok = false;
    std::string error;
    int         code = 0;

    explicit          operator bool() const { return ok; }
    static FileResult Success() { return {true, {}, 0}; }
    static FileResult Failure(std::string why, int code = 0) { return {false, std::move(why), code}; }
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // No file the game keeps comes near this; a larger one is refused unread, so a hostile file
    // can neither fill the memory nor stall the start.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    [[nodiscard]] virtual bool Exists(const std::filesystem::path& file) const;
    // The whole file; none (and `error`, when asked for) when it is missing, cannot be read or is
    // larger than kMaxFileBytes.
    [[nodiscard]] virtual std::optional<std::string> Read(const std::filesystem::path& file,
                                                          std::string*                 error = nullptr) const;
    // Creates the folder and its parents when missing.
    [[nodiscard]] virtual FileResult CreateFolder(const std::filesystem::path& folder);
    [[nodiscard]] virtual FileResult Rename(const std::filesystem::path& from,
                                            const std::filesystem::path& to);
    // Removes a file, or a link without following it.
    [[nodiscard]] virtual FileResult Remove(const std::filesystem::path& file);
    // The names of the entries in `folder` that are not folders, in no particular order.
    [[nodiscard]] virtual std::vector<std::string> List(const std::filesystem::path& folder) const;

    // Replaces `file` by `contents` through a temporary file of its own beside it
    // (`file` + ".tmp." + six letters or digits), made afresh, so that nothing already lying
    // there, a link least of all, is ever written through. On failure `file` is as it was and
    // the temporary file is gone.
    [[nodiscard]] FileResult Replace(const std::filesystem::path& file, std::string_view contents);

    // True for the names Replace gives its temporary files, and for the plain "NAME.tmp" of
    // older versions: what a crash in the middle of a write leaves behind.
    [[nodiscard]] static bool IsTemporaryName(std::string_view name);

protected:
    // Creates `file`, which must not exist yet (a link there counts as existing and is not
    // followed), writes all of `contents` and flushes it to the disk. When `file` exists the
    // result's code is EEXIST.
    [[nodiscard]] virtual FileResult WriteNew(const std::filesystem::path& file, std::string_view contents);
};

} // namespace vorrowdun::engine
