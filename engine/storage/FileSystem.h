// The files the game keeps, reached through one seam. A file is only ever replaced whole: the new
// contents go to a temporary file beside it, reach the disk, and are renamed over the old file, so
// a failed write never costs the old contents. Tests derive from FileSystem to make a step fail.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

// The outcome of a change to the disk; `error` says what went wrong, for the log.
struct FileResult {
    bool        ok = false;
    std::string error;

    explicit          operator bool() const { return ok; }
    static FileResult Success() { return {true, {}}; }
    static FileResult Failure(std::string why) { return {false, std::move(why)}; }
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    [[nodiscard]] virtual bool Exists(const std::filesystem::path& file) const;
    // The whole file; none (and `error`, when asked for) when it is missing or cannot be read.
    [[nodiscard]] virtual std::optional<std::string> Read(const std::filesystem::path& file,
                                                          std::string*                 error = nullptr) const;
    // Creates the folder and its parents when missing.
    [[nodiscard]] virtual FileResult CreateFolder(const std::filesystem::path& folder);
    [[nodiscard]] virtual FileResult Rename(const std::filesystem::path& from,
                                            const std::filesystem::path& to);

    // Replaces `file` by `contents` through `file` + ".tmp". On failure `file` is as it was and the
    // temporary file is gone.
    [[nodiscard]] FileResult Replace(const std::filesystem::path& file, std::string_view contents);

    [[nodiscard]] static std::filesystem::path TemporaryFor(const std::filesystem::path& file);

protected:
    // Creates or truncates `file`, writes all of `contents` and flushes it to the disk.
    [[nodiscard]] virtual FileResult WriteAndSync(const std::filesystem::path& file,
                                                  std::string_view             contents);
    virtual void                     Remove(const std::filesystem::path& file);
};

} // namespace vorrowdun::engine
