// The persistent data folder: settings, save slots and every other file the game keeps. One per
// engine; the program points it at its folder at start, tests at a temporary one. The program
// also holds the folder's lock for its whole life, so that two programs never share one folder.
#pragma once

#include "engine/storage/FileSystem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

// What to do when a file is to be kept aside and as many are kept already as allowed.
enum class WhenAsidesFull : std::uint8_t {
    Refuse,        // keep nothing more: the caller must not go on to replace the file
    ReplaceOldest, // give up the oldest kept file for it
};

// Where KeepAside kept a file: `name`; `replaced` names the oldest kept file given up for it.
struct Aside {
    FileResult  result;
    std::string name;
    std::string replaced;

    explicit operator bool() const { return result.ok; }
};

class DataFolder {
public:
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&)            = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Uses `folder` from now on, creating it when missing; on failure the folder stays unset.
    // A lock held on the folder before is let go.
    [[nodiscard]] FileResult                                  SetPath(const std::filesystem::path& folder);
    [[nodiscard]] const std::optional<std::filesystem::path>& Path() const { return path_; }

    // Text files by plain file name ("VDSave0.txt"). A name with a folder part, "." or ".." is
    // refused, as is any use before the folder is set.
    [[nodiscard]] bool                       Exists(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> ReadText(std::string_view name,
                                                      std::string*     error = nullptr) const;
    [[nodiscard]] FileResult                 WriteText(std::string_view name, std::string_view text);
    // Moves the file `from` to `to` within the folder, replacing any file named `to`.
    [[nodiscard]] FileResult Rename(std::string_view from, std::string_view to);
    // Where `name` lives in the folder; none for a refused name or while the folder is unset.
    [[nodiscard]] std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    // Takes the folder's lock (kLockName in it) and holds it until the folder is set again or
    // this goes, or the program ends however it ends: the system lets go of it then. Fails at
    // once when another program holds it; `code` is then EWOULDBLOCK.
    [[nodiscard]] FileResult Lock();
    [[nodiscard]] bool       Locked() const { return lockFd_ >= 0; }
    // Removes the temporary files that writes cut short left behind (FileSystem::IsTemporaryName)
    // and logs each; only safe while the lock is held. Gives how many went.
    int RemoveLeftovers();

    // Keeps the file `name` aside as `base` ("prefs.json.bad"), else `base` + ".1", ".2", and so
    // on, numbered one past the highest kept, so that the lowest number is always the oldest. At
    // most `limit` are kept; `full` says what happens beyond. `copy` keeps a copy and leaves
    // `name` in place; else the file is moved.
    [[nodiscard]] Aside KeepAside(std::string_view name, std::string_view base, int limit,
                                  WhenAsidesFull full, bool copy = false);

    static constexpr std::string_view kLockName = "vorrowdun.lock";

    [[nodiscard]] FileSystem& Files() { return *files_; }
    // Tests put a file system here that fails on purpose.
    void SetFileSystem(std::unique_ptr<FileSystem> files) { files_ = std::move(files); }

private:
    // Why `name` cannot be used: the folder is unset or the name is not plain.
    [[nodiscard]] FileResult Refused(std::string_view name) const;

    void Unlock();

    std::optional<std::filesystem::path> path_;
    std::unique_ptr<FileSystem>          files_;
    int                                  lockFd_ = -1;
};

// Reads one environment variable; none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
[[nodiscard]] std::optional<std::string> ReadEnvironment(const char* name);

// The data folder the program uses: the --data-dir option, else $VORROWDUN_DATA, else
// $XDG_DATA_HOME/vorrowdun (an absolute $XDG_DATA_HOME only), else ~/.local/share/vorrowdun.
// Empty values count as unset. None when not even $HOME is set.
[[nodiscard]] std::optional<std::filesystem::path>
ResolveDataFolder(const std::optional<std::string>& option,
                  const EnvironmentLookup&          environment = ReadEnvironment);

} // namespace vorrowdun::engine
